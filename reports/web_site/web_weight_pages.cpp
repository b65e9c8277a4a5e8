/*
 * Turns weight-class records into an index and three pages a class: wrestlers, results and place
 * winners. WebWeightsIndex reads the classes into memory, writes the index, then passes the class
 * in app.Weights.rec and the target in app.TextFileName to the writers in the weightPages table. A
 * writer takes the class name from that buffer, walks a key or the place slots to collect rows,
 * and writes the page last. A false from a writer stops the pages after it.
 */
#include "reports/web_site/web_weight_pages.h"

#include "core/app/open_data_file.h"
#include "core/output/html_writer.h"
#include "reports/result_lines/result_lines.h"
#include "reports/web_page_frame/web_page_frame.h"
#include "reports/web_site/web_markup.h"
#include "reports/web_site/web_site_reads.h"
#include "ui/picture.h"

#include <algorithm>
#include <array>
#include <functional>

namespace reports {
namespace {

struct WeightPage {
    const char* stem;
    const char* label;
    bool (*write)(core::App&);
};
// The order here sets both the links beside a class and the order of writing: one kind of page for
// the whole list of classes, then the next kind.
constexpr std::array<WeightPage, 3> weightPages{{
    {"roswt", "Wrestlers", WebWeightRosterPage},
    {"rtlwt", "Results", WebWeightResultsPage},
    {"placewt", "Place Winners", WebWeightPlacePage},
}};

std::string classText(const records::Weights& w) { return w.CLASS.str(); }

}  // namespace

bool WebWeightsIndex(core::App& app)
{
    core::FileUse weights(app, app.Weights), team(app, app.Team), wrestlers(app, app.wrestlers), slots(app, app.xRef),
        results(app, app.Results);
    std::vector<WeightClassEntry> classes;
    if (!ReadWeightClasses(app, records::WT_WTNUMBERKEY, classes)) return false;
    std::vector<GridEntry> grid;
    for (const WeightClassEntry& c : classes) {
        GridEntry entry{classText(c.weight), {}};
        for (const WeightPage& p : weightPages)
            entry.links.emplace_back(p.label, WebPageLink(app, RecordPageName(p.stem, long(c.position))));
        grid.push_back(std::move(entry));
    }
    const bool indexWritten = WriteWebPage(app, app.TextFileName, "Weights", [&](tf::TextFile& page) {
        WriteIndexGrid(page, grid);
        page.add("<hr>");
        return true;
    });
    if (!indexWritten) return false;
    for (const WeightPage& p : weightPages)
        for (const WeightClassEntry& c : classes) {
            // The writers know their class by this buffer alone, so it is filled again before each
            // call, whatever the page before left there.
            app.Weights.rec = c.weight;
            app.TextFileName = WebPageFile(app, RecordPageName(p.stem, long(c.position)));
            if (!p.write(app)) return false;
        }
    return true;
}

bool WebWeightRosterPage(core::App& app)
{
    core::FileUse team(app, app.Team), wrestlers(app, app.wrestlers);
    // Taken before the teams are loaded, since the name serves as key value, end test and title
    // further down.
    const std::string cls = classText(app.Weights.rec);
    TeamNames teams;
    if (!teams.load(app)) return false;
    std::vector<std::vector<std::string>> rows;
    auto& w = app.wrestlers;
    w.clearBuffer();
    w.rec.WEIGHT = cls;
    // The walk enters the key at the largest value seven digits with four decimals can hold, so no
    // percentage lies ahead of the start. With the zero of a cleared buffer it would begin behind
    // the wrestlers who have won. The value fits the type, so the conversion has a result to
    // dereference.
    w.rec.WINLOSEPCT = *kf::Decimal<7, 4>::fromDouble(999.9999);
    int code = w.setFrom(records::WRS_RECORDKEY);
    while (code == kf::Ok && (code = w.next()) == kf::Ok && kf::equalsNoCase(w.rec.WEIGHT.view(), cls)) {
        // The loop condition reads the next record, so skipping here cannot stall the walk.
        if (IsByeRecord(w.rec)) continue;
        const int won = SeasonWins(w.rec), lost = SeasonLosses(w.rec);
        // A wrestler without a bout is listed with blank record and percentage, which keeps him
        // apart from one who lost every bout and shows 0.00.
        const bool wrestled = won + lost > 0;
        rows.push_back({w.rec.NAME.str(), teams.nameOf(w.rec.TEAM.view()), w.rec.YEAR.str(),
                        wrestled ? RecordText(won, lost) : std::string(),
                        wrestled ? ui::Picture::parse("n7.2").format(ui::Value(w.rec.WINLOSEPCT.toDouble())) : std::string()});
    }
    // Ok means that the next class was reached and NoRecord that the file ended; another code
    // means the list is cut short, and no page is written from it.
    if (code != kf::Ok && code != kf::NoRecord) return ReportReadFailure(app, w);
    return WriteWebPage(app, app.TextFileName, "Wrestlers: " + cls, [&](tf::TextFile& page) {
        page.add("<br>");
        core::WriteHtml(app, page, core::TableHeader, "5|25%|Name|30%|Team|15%|Year|15%|Record|15%|Pct");
        for (const auto& row : rows) WriteWebRow(page, row);
        core::WriteHtml(app, page, core::TableEnd, "");
        page.add("<hr>");
        return true;
    });
}

bool WebWeightResultsPage(core::App& app)
{
    core::FileUse team(app, app.Team), wrestlers(app, app.wrestlers), slots(app, app.xRef), results(app, app.Results);
    // The whole record is kept, as the session test, the session names and the restoring of the
    // buffer below all need it.
    const records::Weights weight = app.Weights.rec;
    const std::string cls = classText(weight);
    // The class's matches in record order: read through the class's key, then put in order.
    std::vector<std::pair<kf::FileBase::Position, records::Results>> matches;
    auto& r = app.Results;
    r.clearBuffer();
    r.rec.WTCLASS = cls;
    int code = r.setFrom(records::RTL_WTMCHKEY);
    while (code == kf::Ok && (code = r.next()) == kf::Ok && kf::equalsNoCase(r.rec.WTCLASS.view(), cls))
        if (KindOfMatch(r.rec) == MatchKind::Decided && SessionInUse(weight, r.rec.SESSION))
            matches.emplace_back(r.position(), r.rec);
    if (code != kf::Ok && code != kf::NoRecord) return ReportReadFailure(app, r);
    // Record positions are unique, so the order is fully settled by them.
    std::sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    struct Row {
        int session;
        WebResult result;
    };
    std::vector<Row> rows;
    for (const auto& [position, match] : matches) {
        // ReadWebResult takes its bout from the Results buffer and not as an argument, so each
        // kept record is put back there first.
        r.rec = match;
        rows.push_back({match.SESSION, ReadWebResult(app)});
    }
    // Gives the buffer its class again after the result reads, which share the app's records.
    app.Weights.rec = weight;
    return WriteWebPage(app, app.TextFileName, "Results: " + cls, [&](tf::TextFile& page) {
        // -1 stands for no table opened yet; it prevents a closing tag before the first section
        // and, for a class without decided bouts, at the end.
        int session = -1;
        for (const Row& row : rows) {
            // A section starts whenever the session differs from the row before. Sessions 1, 1, 2
            // give two tables; rows in the order 1, 2, 1 would give three, for the rows are not
            // grouped by session first.
            if (row.session != session) {
                if (session != -1) {
                    core::WriteHtml(app, page, core::TableEnd, "");
                    page.add("<br>");
                }
                session = row.session;
                core::WriteHtml(app, page, core::SectionBar, weight.SSNNAME(session).view());
                core::WriteHtml(app, page, core::TableHeader, ResultTableHeader);
            }
            WriteWebRow(page, ResultTableCells(row.result));
        }
        if (session != -1) core::WriteHtml(app, page, core::TableEnd, "");
        page.add("<hr>");
        return true;
    });
}

bool WebWeightPlacePage(core::App& app)
{
    core::FileUse team(app, app.Team), wrestlers(app, app.wrestlers), slots(app, app.xRef);
    const std::string cls = classText(app.Weights.rec);
    TeamNames teams;
    if (!teams.load(app)) return false;
    std::vector<std::vector<std::string>> rows;
    for (int place = 1; place <= 8; ++place) {
        if (!PlaceShown(app.Misc.rec, place)) continue;
        const records::SlotSide at = records::PlaceSlotOfPlace(place);
        // A place without a slot is passed over, so the page may go from one place to a later one.
        if (!ReadSlot(app, cls, at.match, at.side)) continue;
        const kf::Long held = app.xRef.rec.WRSNUM;
        // These values are marks and not record positions, so they must be sorted out before
        // WrestlerAt is asked. A bye or an open slot gives no row, but a forfeit does.
        if (held == records::SlotWrestler::ByeMarker || held == records::SlotWrestler::SlotNotFilled) continue;
        if (held == records::SlotWrestler::SlotForfeit) {
            // The three empty cells keep the row at the five columns of the header.
            rows.push_back({std::string(PlaceLabel(place)), std::string(records::SlotWrestler::ForfeitName), "", "", ""});
            continue;
        }
        const records::WrestlerLayout w = WrestlerAt(app, held);
        // The team comes from the wrestler's own record and not from the slot. When that record
        // cannot be read the place is still shown, with the record cell blank.
        rows.push_back({std::string(PlaceLabel(place)), w.NAME.str(), w.YEAR.str(), teams.nameOf(w.TEAM.view()),
                        w.NAME.blank() ? std::string() : RecordText(SeasonWins(w), SeasonLosses(w))});
    }
    return WriteWebPage(app, app.TextFileName, "Place Winners: " + cls, [&](tf::TextFile& page) {
        page.add("<br>");
        core::WriteHtml(app, page, core::TableHeader, "5|10%|Place|30%|Wrestler|10%|Year|30%|School|20%|Record");
        for (const auto& row : rows) WriteWebRow(page, row);
        core::WriteHtml(app, page, core::TableEnd, "");
        page.add("<hr>");
        return true;
    });
}

}  // namespace reports
