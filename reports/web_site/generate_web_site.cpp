#include "reports/web_site/generate_web_site.h"

#include "core/lookups/shared_lookups.h"
#include "core/app/open_data_file.h"
#include "core/output/list_output.h"
#include "reports/bracket_pages/web_bracket_pages.h"
#include "reports/web_page_frame/web_page_frame.h"
#include "reports/web_site/web_home_pages.h"
#include "reports/web_site/web_session_pages.h"
#include "reports/web_site/web_team_pages.h"
#include "reports/web_site/web_weight_pages.h"
#include "results/points/team_scores.h"
#include "results/points/win_percentages.h"
#include "ui/runtime.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace reports {
namespace {

struct WebSiteStep {
    const char* progress;
    const char* indexPage;
    bool (*pages)(core::App&);
    bool sameFormatOnly;  // only when every weight class has the same format
};
constexpr std::array<WebSiteStep, 7> webSiteSteps{{
    {"Generating Main Page", "home.htm", WebHomePage, false},
    {"Generating Team Pages", "tm.htm", WebTeamsIndex, false},
    {"Generating Pairings Pages", "pr.htm", WebPairingsIndex, true},
    {"Generating Brackets Pages", "brk.htm", WebBracketsIndex, false},
    {"Generating Weights Pages", "wt.htm", WebWeightsIndex, false},
    {"Generating Results Pages", "rtl.htm", WebResultsIndex, true},
    {"Generating Photos Pages", "pht.htm", WebPhotosPage, false},
}};

// Holds a transaction over files the run only reads, when one can start; rolls it back.
class ReadFrame {
public:
    ReadFrame(core::App& app, const std::vector<kf::FileBase*>& files)
        : app_(app), held_(!app.session.inTransaction() && app.session.beginTransaction(files) == kf::Ok)
    {
    }
    ~ReadFrame()
    {
        if (held_) static_cast<void>(app_.session.rollback());  // it always ends the transaction
    }
    ReadFrame(const ReadFrame&) = delete;
    ReadFrame& operator=(const ReadFrame&) = delete;

private:
    core::App& app_;
    bool held_;
};

bool makeWebFolder(core::App& app)
{
    const std::filesystem::path folder = app.ProgramFolder / "web";
    const int e = kf::makeFolders(folder);
    if (e == 0) return true;
    core::ShowFileWriteError(app, folder, tf::Error{tf::FileSystem, tf::codeText(tf::FileSystem), e, std::strerror(e)});
    return false;
}

}  // namespace

bool GenerateWebSite(core::App& app, const WebSiteProgress& progress)
{
    // The recount and the team pages make the classes of thousands of matches current in turn.
    core::CachedWeightClasses classes(app);
    if (!results::RecalcWinPercentages(app) || !results::CalculateTeamScores(app)) return false;
    if (!makeWebFolder(app)) return false;
    ui::BusyCursor busy(app.rt);
    // Held for the whole run: every page reads them, and each would otherwise open them again.
    core::FileUse weights(app, app.Weights), team(app, app.Team), wrestlers(app, app.wrestlers), slots(app, app.xRef),
        results(app, app.Results);
    // One read transaction: the pages show the files as of one moment, and their thousands of
    // reads do not each take and give back the files' locks. It writes nothing.
    ReadFrame frame(app, {&app.Weights, &app.Team, &app.wrestlers, &app.xRef, &app.Results});
    for (const WebSiteStep& step : webSiteSteps) {
        if (step.sameFormatOnly && app.Misc.rec.ALLSAMEFORMAT == 0) continue;
        if (progress) progress(step.progress);
        app.TextFileName = WebPageFile(app, step.indexPage);
        if (!step.pages(app)) return false;
    }
    return true;
}

}  // namespace reports
