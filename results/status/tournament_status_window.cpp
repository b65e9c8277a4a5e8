/*
 * Turns the settings in the Misc and BoutCard buffers, and the weight classes, into label and
 * value pairs and shows them in a paged list. TournamentStatusLines builds the pairs in memory;
 * the window copies each pair into a ShowBrackets record, appends it to the spool, and opens the
 * list on that file once the spool is finished. Both the list and the print read the scratch file,
 * so the spool has to outlive the window.
 */
#include "results/status/tournament_status_window.h"

#include "core/app/open_data_file.h"
#include "core/browse/browse_list.h"
#include "core/output/spool_file.h"
#include "printing/show_file/print_show_file.h"
#include "text/utf8.h"
#include "ui/picture.h"

namespace results {
namespace {

enum : ui::Id { kStatusList = 1, kPrint, kStatusOk };

const ui::WindowSpec kTournamentStatusWindow{
    .caption = "Tournament Status ...",
    .controls = {
        ui::list(kStatusList, {ui::column("", 88, "s40"), ui::column("", 160, "s40")})
            .lines(16)
            .pageLoaded()
            .noHeadings()
            .alert(core::BrowseListKeys),
        ui::button(kPrint, "&Print"),
        ui::button(kStatusOk, "Ok").defaultButton(),
    }};

std::string Pictured(std::string_view picture, double value)
{
    return ui::Picture::parse(picture).format(ui::Value(value));
}

std::string YesNo(kf::Byte on) { return on != 0 ? "YES" : "NO"; }

// A format outside 1 to 3 gives an empty text, so the line still appears in the list with its
// label alone.
const char* BoutCardText(kf::Byte format)
{
    switch (format) {
    case 1: return "Std Full";
    case 2: return "Std Name only";
    case 3: return "Custom";
    default: return "";
    }
}

}  // namespace

std::vector<std::pair<std::string, std::string>> TournamentStatusLines(core::App& app)
{
    const records::Misc& m = app.Misc.rec;
    const records::BoutCard& card = app.BoutCard.rec;
    auto place = [&](int p) { return Pictured("n2", m.PLACEPTS(p).toDouble()); };
    auto bonus = [&](int h) { return Pictured("n4.2", m.BONUSPTS(h).toDouble()); };
    // An empty label continues the entry above it: places 4 to 8 stand under "Place Points:".
    // SKIP5TH and SKIP7TH are stored the opposite way to their labels, so a nonzero flag reads
    // "NO". ADPTS holds the consolation value in slot 1 and the championship value in slot 2. The
    // last line takes its label from USERDEFINED and its points from slot 9.
    std::vector<std::pair<std::string, std::string>> lines{
        {"Tourney Name:", m.NAME.str()},
        {"Tourney Date:", m.DATE.str()},
        {"Tourney #", std::to_string(m.TOURNEYNUM)},
        {"Tourney type:", m.OPENTRNY != 0 ? "Open" : "Team"},
        {"Current Trny Status:", std::string(records::TextOf(records::TourneyStatus::texts, m.STATUS))},
        {"Double bonus?", m.DOUBLEBONUS != 0 ? "Double bonus after bye" : "Do NOT double"},
        {"Show byes in chp:", YesNo(m.SHOWBYES)},
        {"Show 5th place match:", m.SKIP5TH != 0 ? "NO" : "YES"},
        {"Show 7th place match:", m.SKIP7TH != 0 ? "NO" : "YES"},
        {"Randomly place byes:", YesNo(m.RANDOMIZEBYES)},
        {"Print comments:", YesNo(card.PRNCOMMENT)},
        {"Calculate team scores:", YesNo(m.TEAMSCORES)},
        {"Print byes as:", m.FORFEITBYES != 0 ? "Forfeit" : "Bye"},
        {"Rest time between mch:", std::to_string(m.RESTTIME)},
        {"Print bout cards:", BoutCardText(card.FORMAT)},
        {"Award Ad pts 1st round:", YesNo(m.FIRSTADPTS)},
        {"Award 1st round bonus:", YesNo(m.FIRSTBONUSPTS)},
        {"Seed method:", m.AUTOSEED != 0 ? "Automatic" : "Manual"},
        {"Place Points:", "1st: " + place(1) + "   " + "2nd: " + place(2) + "   " + "3rd: " + place(3)},
        {"", "4th: " + place(4) + "   " + "5th: " + place(5) + "   " + "6th: " + place(6)},
        {"", "7th: " + place(7) + "   " + "8th: " + place(8)},
        {"Advancement Pts:", "Champ: " + Pictured("n1", m.ADPTS(2).toDouble()) + "  " + "Consol: " +
                                 Pictured("n1", m.ADPTS(1).toDouble())},
        {"Bonus Points:", "Decision:  " + bonus(1)},
        {"", "Major Dec:  " + bonus(2)},
        {"", "Tech Fall:  " + bonus(3)},
        {"", "Fall:  " + bonus(4)},
        {"", "Default:  " + bonus(5)},
        {"", "DQ:  " + bonus(6)},
        {"", "Forfeit:  " + bonus(7)},
        {"", m.USERDEFINED.str() + ": " + bonus(9)},
    };
    auto& w = app.Weights;
    w.clearBuffer();
    // Only the first class read carries the label: with two classes the lines begin "Weight
    // Classes:" and "". If the key cannot be set, or there are no classes, no such line is added.
    // The loop overwrites the Weights buffer.
    if (w.set(records::WT_WTNUMBERKEY) == kf::Ok)
        for (bool first = true; w.next() == kf::Ok; first = false)
            lines.emplace_back(first ? "Weight Classes:" : "", w.rec.CLASS.str() + ": " + w.rec.FORMATNAME.str());
    // The cut comes last so that it also covers the weight class lines; 40 is the width of both
    // list columns.
    for (auto& [label, value] : lines) {
        label = std::string(text::prefix(label, 40));
        value = std::string(text::prefix(value, 40));
    }
    return lines;
}

void TournamentStatusWindow(core::App& app)
{
    core::Handshake call(app);
    // Declared ahead of the window and the list, so it is destroyed after them.
    core::SpoolFile spool(app);
    {
        // The block ends the busy cursor and this use of Weights before the window opens.
        ui::BusyCursor busy(app.rt);
        if (!spool.create()) return;
        // TournamentStatusLines reads Weights without opening it, so the file is held open around
        // the call. The call runs once, before the first append.
        core::FileUse weights(app, app.Weights);
        for (const auto& [label, value] : TournamentStatusLines(app)) {
            app.ShowBrackets.rec.LINE(1) = label;
            app.ShowBrackets.rec.LINE(2) = value;
            spool.append();
        }
        if (!spool.finish()) return;
    }
    core::FileUse misc(app, app.Misc), weights(app, app.Weights);
    ui::Window w(app.rt, kTournamentStatusWindow);
    core::BrowseList list(call, w, {
        .file = app.ShowBrackets,
        .key = records::SHO_SHOWKEY,
        .list = kStatusList,
        .row = [&] { return ui::Row{{app.ShowBrackets.rec.LINE(1).str(), app.ShowBrackets.rec.LINE(2).str()}}; },
        .keepButtonsEnabled = true,
    });
    w.open();
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        // The list sees each event first; one it has handled is not tested for "Ok" or "Print".
        if (list.take(e)) continue;
        if (e.accepted(kStatusOk) || e.is(ui::EventKind::CloseWindow)) break;
        if (e.accepted(kPrint)) {
            // The print works on the same file that the list pages through, so the list is read
            // again afterwards.
            printing::PrintShowFile(app);
            list.refresh();
        }
    }
}

}  // namespace results
