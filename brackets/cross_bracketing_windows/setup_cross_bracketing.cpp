#include "brackets/cross_bracketing_windows/setup_cross_bracketing.h"

#include "brackets/cross_bracketing/loser_drop_table.h"
#include "brackets/cross_bracketing_windows/save_adjusted_format.h"
#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"
#include "core/lookups/weight_results.h"
#include "core/saves/framed_transaction.h"
#include "printing/brackets/print_brackets.h"
#include "text/utf8.h"

#include <cctype>
#include <vector>

namespace brackets {

namespace {

using Position = kf::FileBase::Position;

enum : ui::Id {
    kWeight = 1,
    kRoundOf, kRound64, kRound32, kRound16, kRound8, kRound4,
    kScheme, kFullStrt, kFullX, kSemiStrt, kSemiX, kCustom,
    kXBracketPrint, kSave, kXBracketOk, kXBracketCancel,
    kXBracketList = CrossBracketList,
    kUp = CrossBracketUpButton,
    kDown = CrossBracketDownButton,
};

// The radio of round-of entry e (1 = the round of 4) and of a scheme.
constexpr ui::Id roundRadio(int e) { return kRound4 + 1 - e; }
constexpr ui::Id schemeRadio(int scheme) { return kFullStrt + scheme - 1; }

const ui::WindowSpec kSetupWindow{
    .caption = "Setup Cross Bracketing ...",
    .controls = {
        ui::string(kWeight, "Wt:", "s11"),
        // Each radio stores its entry, so the option's value is the entry shown.
        ui::option(kRoundOf, "&Round Of",
                   {ui::radio(kRound64, "64", 5), ui::radio(kRound32, "32", 4), ui::radio(kRound16, "16", 3),
                    ui::radio(kRound8, "8", 2), ui::radio(kRound4, "4", 1)}),
        ui::option(kScheme, "&X-Bracket Scheme",
                   {ui::radio(kFullStrt, "Full-Strt"), ui::radio(kFullX, "Full-X"), ui::radio(kSemiStrt, "Semi-Strt"),
                    ui::radio(kSemiX, "Semi-X"), ui::radio(kCustom, "Custom")}),
        // Wide enough for five-digit bout numbers on both sides.
        ui::list(kXBracketList, {ui::column("", 120, "s30")}).lines(16).pageLoaded().noHeadings(),
        ui::button(kUp, "").icon("up").tip("Move the selected loser up"),
        ui::button(kDown, "").icon("down").tip("Move the selected loser down"),
        ui::button(kXBracketPrint, "&Print Bracket"),
        ui::button(kSave, "Save Format"),
        ui::button(kXBracketOk, "Ok").defaultButton(),
        ui::button(kXBracketCancel, "Cancel"),
    }};

// Characters 4 to 8 of the format name, upper-cased, read "ROUND".
bool isRoundRobin(const records::Weights& w)
{
    const std::string_view name = w.FORMATNAME.view();
    std::string part(text::prefix(name.substr(text::prefix(name, 3).size()), 5));
    for (char& c : part) c = char(std::toupper(static_cast<unsigned char>(c)));
    return part == "ROUND";
}

void cannotAdjust(core::App& app, const std::string& text)
{
    app.rt.beep();
    app.rt.message("Can't Adjust", text, ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

// New loser destinations over bouts already wrestled or queued would send their losers where
// the queue and the bracket do not: a class with results is restarted first. False after the
// refusal (or message 35).
bool drawsWithoutResults(core::App& app, long request)
{
    std::vector<std::string> held;
    if (request == EveryWeightClass) {
        if (!core::WeightsWithResults(app, held)) return false;
    } else {
        switch (core::WeightResultsOf(app, app.Weights.rec.CLASS.view())) {
        case core::WeightResults::Held: held.push_back(app.Weights.rec.CLASS.str()); break;
        case core::WeightResults::Unreadable: return false;
        case core::WeightResults::None: break;
        }
    }
    if (held.empty()) return true;
    core::ShowMustRestartWeights(app, held);
    return false;
}

class CrossBracketWindow {
public:
    CrossBracketWindow(core::Handshake& call, LoserDropTable& table)
        : app(call.app),
          call_(call),
          table_(table),
          w_(app.rt, kSetupWindow),
          list_(call, w_, {
              .file = app.Seeds,
              .key = records::SD_KEYKEY,
              .list = kXBracketList,
              .row = [this] { return ui::Row{{app.Seeds.rec.NAME.str()}}; },
          })
    {
    }

    void run()
    {
        if (!fillList()) return;
        w_.open();
        w_.setValue(kWeight, call_.request == EveryWeightClass ? std::string("All Weights") : app.Weights.rec.CLASS.str());
        for (int e = 1; e <= RoundOfEntries; ++e) w_.setEnabled(roundRadio(e), table_.offered(e));
        while (w_.isOpen()) {
            const ui::Event e = w_.waitEvent();
            if (list_.take(e)) continue;
            if (e.is(ui::EventKind::OpenWindow)) {
                showRound();
            } else if (e.accepted(kRoundOf)) {
                roundChosen();
            } else if (e.accepted(kScheme)) {
                schemeChosen();
            } else if (e.accepted(kUp) || e.accepted(kDown)) {
                move(e.accepted(kUp) ? -1 : +1);
            } else if (e.accepted(kXBracketPrint)) {
                printBracket();
            } else if (e.accepted(kSave)) {
                SaveAdjustedFormat(app, table_);
            } else if (e.accepted(kXBracketOk)) {
                if (!store()) continue;
                call_.response = core::RequestCompleted;
                break;
            } else if (e.accepted(kXBracketCancel) || e.is(ui::EventKind::CloseWindow)) {
                break;
            }
        }
    }

private:
    LoserDropEntry& shown() { return table_.entry(table_.shown); }

    // The shown round's rows as the list's entries in Seeds, made anew: entry r is row r.
    bool fillList()
    {
        positions_.clear();
        app.Seeds.close();
        if (kf::Session::exists(app.Seeds.name()) && app.session.remove(app.Seeds.name()) != kf::Ok) return seedsFailed();
        if (app.Seeds.create() != kf::Ok || app.Seeds.open(kf::Standard) != kf::Ok) return seedsFailed();
        // One commit for the whole list.
        if (app.Seeds.stream() != kf::Ok) return seedsFailed();
        const LoserDropEntry& entry = shown();
        for (int r = 1; r <= entry.count; ++r) {
            app.Seeds.clearBuffer();
            app.Seeds.rec.KEYNUM = kf::Byte(r);
            app.Seeds.rec.NAME = entry.rows[std::size_t(r - 1)].text;
            if (app.Seeds.add() != kf::Ok) return seedsFailed();
            positions_.push_back(app.Seeds.position());
        }
        if (app.Seeds.flush() != kf::Ok) return seedsFailed();
        return true;
    }

    bool seedsFailed()
    {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 30, app.Seeds.name().string());
        positions_.clear();
        return false;
    }

    // The list from its first row, the round's radio and scheme, and the controls they allow.
    void showRound()
    {
        list_.firstPage();
        w_.setValue(kRoundOf, table_.shown);
        const bool roundOf4 = table_.shown == 1;
        for (int scheme : {CrossBracketScheme::SemiStraight, CrossBracketScheme::SemiCross, CrossBracketScheme::Custom})
            w_.setEnabled(schemeRadio(scheme), !roundOf4);
        w_.setValue(kScheme, int(shown().scheme));
        enableMoves();
    }

    void enableMoves()
    {
        const bool custom = shown().scheme == CrossBracketScheme::Custom;
        w_.setEnabled(kUp, custom);
        w_.setEnabled(kDown, custom);
    }

    void roundChosen()
    {
        const int e = int(w_.number(kRoundOf));
        if (!table_.offered(e)) {
            w_.setValue(kRoundOf, table_.shown);
            return;
        }
        table_.shown = e;
        if (!fillList()) {
            w_.close();
            return;
        }
        showRound();
    }

    void schemeChosen()
    {
        LoserDropEntry& entry = shown();
        entry.scheme = kf::Byte(w_.number(kScheme));
        enableMoves();
        if (entry.scheme == CrossBracketScheme::Custom) return;
        ApplyCrossScheme(entry);
        if (!fillList()) {
            w_.close();
            return;
        }
        list_.firstPage();
    }

    // The selected row one place up or down; its entry and its neighbour's show their new
    // destinations and the selection follows the row.
    void move(int direction)
    {
        if (list_.empty()) return;
        const int row = app.Seeds.rec.KEYNUM;
        if (!MoveLoserDropRow(shown(), row, direction)) {
            app.rt.beep();
            return;
        }
        for (int r : {row, row + direction}) {
            if (app.Seeds.getAt(positions_[std::size_t(r - 1)]) != kf::Ok) return listFailed(35);
            app.Seeds.rec.NAME = shown().rows[std::size_t(r - 1)].text;
            if (app.Seeds.put() != kf::Ok) return listFailed(15);
        }
        list_.resetTo(positions_[std::size_t(row + direction - 1)]);
    }

    void listFailed(long message)
    {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, message, app.Seeds.label());
        list_.firstPage();
    }

    // The bracket as adjusted, stored nowhere: the shown class is drawn from the buffer. A Print
    // All draws from the file, so the adjusted record is written for it and then written back
    // as it was; a failure of either write is reported.
    void printBracket()
    {
        const records::Weights kept = app.Weights.rec;
        app.BracketDisplayMode = 1;
        if (app.PrintAllWeights != 1) {
            ApplyLoserDestinations(table_, app.Weights.rec);
            printing::PrintBrackets(app, 1);
            app.Weights.rec = kept;
            return;
        }
        const Position at = app.Weights.position();
        if (WriteLoserDestinations(app, table_) != kf::Ok) {
            weightsFailed(kept, at);
            return;
        }
        printing::PrintBrackets(app, 1);
        if (at != 0 && app.Weights.getAt(at) == kf::Ok) {
            app.Weights.rec = kept;
            if (app.Weights.put() == kf::Ok) return;
        }
        weightsFailed(kept, at);
    }

    // Every offered round into the weight class, or into every weight class as one whole.
    // A failure is reported and nothing is stored; the window stays.
    bool store()
    {
        const records::Weights kept = app.Weights.rec;
        const Position at = app.Weights.position();
        if (call_.request != EveryWeightClass) {
            if (WriteLoserDestinations(app, table_) == kf::Ok) return true;
            return weightsFailed(kept, at);
        }
        core::FramedTransaction tx(app);
        if (tx.begin({&app.Weights}) != kf::Ok) {
            core::SaveFileError(app);
            core::ShowStandardMessage(app, 34, app.Weights.label(), "Cross Bracketing");
            return false;
        }
        int code = app.Weights.set();
        while (code == kf::Ok && (code = app.Weights.next()) == kf::Ok) code = WriteLoserDestinations(app, table_);
        if (code != kf::NoRecord || (code = tx.commit()) != kf::Ok) return weightsFailed(kept, at);
        if (at != 0 && app.Weights.getAt(at) != kf::Ok) {
            // Stored all the same; only the class shown cannot be read back.
            core::ShowRetrievalError(app, app.Weights.label());
        }
        return true;
    }

    bool weightsFailed(const records::Weights& kept, Position at)
    {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 15, app.Weights.label());
        // The rollback made the weight class current again; this read only refreshes it.
        if (at != 0) static_cast<void>(app.Weights.getAt(at));
        app.Weights.rec = kept;
        return false;
    }

    core::App& app;
    core::Handshake& call_;
    LoserDropTable& table_;
    ui::Window w_;
    core::BrowseList list_;
    std::vector<Position> positions_;  // of the list's entries in Seeds, by row
};

}  // namespace

void SetupCrossBracketing(core::App& app)
{
    core::Handshake call(app);
    if (isRoundRobin(app.Weights.rec)) {
        cannotAdjust(app, "Cannot Adjust Round Robin Tourneys");
        return;
    }
    if (!drawsWithoutResults(app, call.request)) return;
    core::FileUse formats(app, app.Formats), seeds(app, app.Seeds), weights(app, app.Weights), xRef(app, app.xRef);
    LoserDropTable table;
    if (!BuildLoserDropList(app, table)) return;
    if (table.shown == 0) {
        cannotAdjust(app, "Nothing to Adjust");
        return;
    }
    CrossBracketWindow(call, table).run();
}

}  // namespace brackets
