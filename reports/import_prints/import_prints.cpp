/*
 * Prints the pre-entry teams and wrestlers from descriptions that name each report's file, key,
 * titles and columns. RunImportPrint opens the file, LayOut turns the description into a page
 * header and a detail line, and PrintFileInKeyOrder runs the records through it. The two wrestler
 * reports share one column table and differ in subtitle and key, so a column added there shows in
 * both.
 */
#include "reports/import_prints/import_prints.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/handshake.h"
#include "core/output/keyed_file_report.h"
#include "print/report.h"
#include "print/report_progress.h"
#include "text/utf8.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace reports {
namespace {

using core::App;

constexpr std::size_t recordsPerTick = 25;
constexpr print::Mils lineHeight = 200;
// Ten less than the line height, which keeps a small gap between one record's text and the next.
constexpr print::Mils textHeight = 190;
constexpr print::Font lineFont = print::sans(10);

// One column: its caption, its left edge and width on the band, and the text it prints.
template <class R>
struct Column {
    const char* caption;
    print::Mils x, width;
    print::Align align;
    std::function<std::string(const R&)> text;
};

// What sets one print apart from the others.
template <class R>
struct ImportPrint {
    const char* title;
    const char* subtitle;  // may be empty
    // A pointer to a member, so that a description can be a constant made before there is an App;
    // RunImportPrint applies it to the app it is given.
    core::DataFile<R> App::*file;
    // Held by reference: the key declaration must outlive the description.
    const kf::KeyDecl& key;
    std::vector<Column<R>> columns;
};


// A count brought in as its column prints it: right-aligned in three characters, 0 printed.
std::string Count3(int n)
{
    // 7 becomes two spaces and "7", 42 one space and "42", while 1234 keeps its four characters.
    // The size test keeps the unsigned subtraction from wrapping round for such longer numbers.
    std::string s = std::to_string(n);
    return std::string(s.size() < 3 ? 3 - s.size() : 0, ' ') + s;
}

using Team = records::TeamLayout;
using Wrestler = records::ImpWrestlerLayout;

// Must stay above the two wrestler prints. They copy this vector while they are initialised, and
// objects in one source file are initialised in the order of their definition.
const std::vector<Column<Wrestler>> wrestlerColumns{
    {"Wt", 0, 550, print::Align::Left, [](const Wrestler& w) { return w.WEIGHT.str(); }},
    {"Team", 600, 850, print::Align::Left, [](const Wrestler& w) { return w.TEAM.str(); }},
    {"Name", 1500, 1900, print::Align::Left, [](const Wrestler& w) { return w.NAME.str(); }},
    {"Year", 3450, 450, print::Align::Left, [](const Wrestler& w) { return w.YEAR.str(); }},
    {"Win", 3900, 350, print::Align::Right, [](const Wrestler& w) { return Count3(w.WINLOSE(1, 1)); }},
    {"Lose", 4300, 400, print::Align::Right, [](const Wrestler& w) { return Count3(w.WINLOSE(2, 1)); }},
    {"Comment", 4800, 2200, print::Align::Left, [](const Wrestler& w) { return w.COMMENT.str(); }},
};

const ImportPrint<Team> importTeams{
    "Import Teams",
    "",
    &App::Imp_Team,
    records::IMT_TMABBRVKEY,
    {{"Abbrv", 0, 1000, print::Align::Left, [](const Team& t) { return t.ABBRV.str(); }},
     {"Team", 1100, 4900, print::Align::Left, [](const Team& t) { return t.NAME.str(); }}}};

const ImportPrint<Wrestler> importByWeight{"Import Wrestlers", "By Weight", &App::Imp_Wrs, records::I_WRS_WTKEY,
                                           wrestlerColumns};
const ImportPrint<Wrestler> importByTeam{"Import Wrestlers", "By Team", &App::Imp_Wrs, records::I_WRS_TEAMKEY,
                                         wrestlerColumns};

// Title, subtitle and captions on every page, a rule under the captions; one detail per record.
template <class R>
void LayOut(print::Report<R>& report, const ImportPrint<R>& d)
{
    print::Band<R>& header = report.pageHeader({1000, 1000, 6000, 950});
    header.text({0, 0, 6000, 250}, print::bold(print::serif(14)), print::Align::Centre, std::string(d.title));
    // Without a subtitle its space stays empty; the captions stand at 600 in either case.
    if (*d.subtitle) header.text({0, 270, 6000, 220}, print::serif(12), print::Align::Centre, std::string(d.subtitle));
    for (const Column<R>& c : d.columns)
        header.text({c.x, 600, c.width, textHeight}, print::bold(lineFont), c.align, std::string(c.caption));
    header.line({0, 830}, {6000, 830});
    print::Band<R>& line = report.detail(lineHeight);
    // Takes the same edge, width and alignment as the caption, so the two line up. The caption is
    // fixed text, whereas c.text is a function that works on a record.
    for (const Column<R>& c : d.columns)
        line.text({c.x, 0, c.width, textHeight}, lineFont, c.align, c.text);
}

template <class R>
void RunImportPrint(App& app, const ImportPrint<R>& d)
{
    core::Handshake call(app);
    core::DataFile<R>& file = app.*d.file;
    core::FileUse use(app, file);
    // The detail area starts at 1950, where the header band of LayOut ends (1000 + 950). Change
    // the two together.
    print::Report<R> report({print::letterPortrait, {1000, 1950, 6000, 8050}}, d.title);
    LayOut(report, d);
    // The response is set to completed only on success; otherwise the handshake's own response
    // stands.
    if (core::PrintFileInKeyOrder(app, file, d.key, report, recordsPerTick)) call.response = core::RequestCompleted;
}

}  // namespace

void PrintImportTeams(App& app)
{
    RunImportPrint(app, importTeams);
}

void PrintImportWrestlersByWeight(App& app)
{
    RunImportPrint(app, importByWeight);
}

void PrintImportWrestlersByTeam(App& app)
{
    RunImportPrint(app, importByTeam);
}

void PrintImportFiles(App& app)
{
    PrintImportTeams(app);
    PrintImportWrestlersByWeight(app);
    PrintImportWrestlersByTeam(app);
}

}  // namespace reports
