/*
 * Plays out the bracket format in the Formats buffer as a one-class tournament and shows the
 * sheet. SetupSampleTourney refuses an unfit format first, then BorrowedFile points four of the
 * caller's files at temporary ones, so that the builder, the advancing engine and the print code
 * work on them through the usual buffers. SampleBuilder adds the weight class, wrestlers, slots
 * and provisional results in that order, because later steps use sizes and record positions kept
 * by earlier ones; the matches are decided last. The guards' destructors then give files and
 * settings back.
 */
#include "tourney/format_sample/sample_tourney.h"

#include "brackets/seeding/seed_tables.h"
#include "core/app/standard_messages.h"
#include "core/formats/validate_format.h"
#include "core/lookups/shared_lookups.h"
#include "printing/brackets/print_brackets.h"
#include "results/advancing/advancing.h"
#include "tourney/weights/format_copy.h"
#include "ui/datetime_picture.h"
#include "ui/progress_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

namespace tourney {
namespace {

constexpr const char* kSampleClass = "103";
constexpr int kDateStyle = 3;  // "Feb 10, 2024"
constexpr int kFirstPlaceSlot = 245;
constexpr int kLastPlaceSlot = 254;
constexpr int kHighestMatch = 255;  // X:MCH is a BYTE

std::string twoDigits(int n)
{
    char text[12];  // room for any int
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

std::string teamOfSeed(int seed) { return "T" + twoDigits(seed); }

// One of the caller's four files while the sample borrows its record buffer and its name: the
// name, use counter, open state, current record, walking place and buffer are kept, the file
// closed and named for the temporary file. The destructor closes and removes the temporary
// file and gives everything back, on every road out.
template <class R>
class BorrowedFile {
public:
    BorrowedFile(core::App& app, core::DataFile<R>& file, const char* temporary)
        : app_(app),
          file_(file),
          name_(file.name()),
          temporary_(app.dataFolder() / temporary),
          useCount_(file.useCount),
          open_(file.isOpen()),
          position_(file.position()),
          place_(file.savePlace()),
          rec_(file.rec)
    {
        file_.close();
        file_.setName(temporary_);
        file_.useCount = 0;
    }
    ~BorrowedFile()
    {
        file_.close();  // a stream still open is rolled back
        // A file left behind is replaced by the next sample; a record that cannot be read
        // back is reported by the owner's next read of it.
        if (kf::Session::exists(temporary_)) static_cast<void>(app_.session.remove(temporary_));
        // The name goes back before the reopen, which would otherwise look for the temporary file.
        // A position of 0 stands for no current record and is not read. The buffer is restored
        // last because getAt loads a record into it and would overwrite what the caller had there,
        // such as an edit not yet saved.
        file_.setName(name_);
        file_.useCount = useCount_;
        if (open_ && file_.open(kf::Standard) == kf::Ok) {
            if (position_ != 0) static_cast<void>(file_.getAt(position_));
            file_.restorePlace(place_);
        }
        file_.rec = rec_;
    }
    BorrowedFile(const BorrowedFile&) = delete;
    BorrowedFile& operator=(const BorrowedFile&) = delete;

    // The temporary file, empty and open, held by the sample. False after message 30.
    bool create()
    {
        if (file_.create() == kf::Ok && file_.open(kf::Standard) == kf::Ok) {
            file_.useCount = 1;
            return true;
        }
        core::SaveFileError(app_);
        core::ShowStandardMessageFor(app_, 30, temporary_.string());
        return false;
    }

private:
    core::App& app_;
    core::DataFile<R>& file_;
    const std::filesystem::path name_, temporary_;
    const long useCount_;
    const bool open_;
    const kf::FileBase::Position position_;
    const kf::Place place_;
    const R rec_;
};

// The Misc fields and print flags the sample changes, put back on every road out.
class KeptCallerSettings {
public:
    // Of the name and the date only their blankness is kept: the sample fills them in just when
    // they are blank, so clearing them is the whole way back.
    explicit KeptCallerSettings(core::App& app)
        : app_(app),
          year_(app.Misc.rec.BRKPRINTYEAR),
          record_(app.Misc.rec.BRKPRINTRECORD),
          blankName_(app.Misc.rec.NAME.blank()),
          blankDate_(app.Misc.rec.DATE.blank()),
          printAll_(app.PrintAllWeights)
    {
    }
    ~KeptCallerSettings()
    {
        records::Misc& m = app_.Misc.rec;
        m.BRKPRINTYEAR = year_;
        m.BRKPRINTRECORD = record_;
        if (blankName_) m.NAME.clear();
        if (blankDate_) m.DATE.clear();
        app_.PrintAllWeights = printAll_;
    }
    KeptCallerSettings(const KeptCallerSettings&) = delete;
    KeptCallerSettings& operator=(const KeptCallerSettings&) = delete;

private:
    core::App& app_;
    const kf::Byte year_, record_;
    const bool blankName_, blankDate_;
    const kf::Byte printAll_;
};

bool readFailed(core::App& app, const char* file)
{
    core::ShowRetrievalError(app, file);
    return false;
}

bool writeFailed(core::App& app)
{
    core::SaveFileError(app);
    core::ShowStandardMessagePlain(app, 14);
    return false;
}

// The last match of the last session: where the bracket ends.
int lastMatch(const records::Weights& w)
{
    // A session count outside 1 to 32 gives 0, which later steps take as no last match. With 5
    // sessions the answer is the stop value of session 5.
    return w.SESSIONS >= 1 && w.SESSIONS <= 32 ? w.STARTSTOP(w.SESSIONS, 2) : 0;
}

// Builds and plays the sample in files that are already open and empty. The steps share weight_,
// lines_ and last_, set by addWeight, the record positions in seedAt_, and written_, the matches
// that have slots.
class SampleBuilder {
public:
    SampleBuilder(core::App& app, ui::ProgressWindow& progress) : app(app), progress_(progress) {}

    // The chain stops at the first step that fails, and that step has shown its message. The
    // flushes end the streams begun by SetupSampleTourney; the one on wrestlers was ended in
    // addWrestlers already.
    bool build(const records::FormatLayout& format)
    {
        return addWeight(format) && addWrestlers() && addSlots() && addResults() && advance() &&
               ((app.xRef.flush() == kf::Ok && app.Results.flush() == kf::Ok) || writeFailed(app));
    }

private:
    bool addWeight(const records::FormatLayout& format)
    {
        app.Weights.clearBuffer();
        records::Weights& w = app.Weights.rec;
        w.CLASS = kSampleClass;
        w.NUMBER = 1;
        CopyFormatIntoWeight(format, w);
        w.FORMATPTR = 0;
        w.HASSEEDED = records::SeedState::NotSeeded;
        if (app.Weights.add() != kf::Ok) return writeFailed(app);
        // Later steps read the layout from this copy, so it does not matter what is loaded into
        // the Weights buffer meanwhile.
        weight_ = app.Weights.rec;
        lines_ = core::FormatBracketSize(weight_);
        last_ = std::min(lastMatch(weight_), kHighestMatch);
        return true;
    }

    // Seed c is the c-th wrestler added; the slots hold its record position.
    bool addWrestlers()
    {
        seedAt_.assign(std::size_t(lines_) + 1, 0);
        for (int c = 1; c <= lines_; ++c) {
            app.wrestlers.clearBuffer();
            records::WrestlerLayout& r = app.wrestlers.rec;
            r.WEIGHT = kSampleClass;
            r.NAME = "Seed-" + twoDigits(c);
            r.TEAM = teamOfSeed(c);
            r.SCORER = 1;
            if (app.wrestlers.add() != kf::Ok) return writeFailed(app);
            // Read straight after the add, while the new record is the current one. Adding in seed
            // order is what lets winningSide compare positions in place of seeds.
            seedAt_[std::size_t(c)] = kf::Long(app.wrestlers.position());
        }
        return app.wrestlers.flush() == kf::Ok || writeFailed(app);
    }

    // Writes one side of one match, so a bout takes two calls. The match number goes through a
    // byte, so the caller must keep it within kHighestMatch.
    bool addSlot(int match, int side, kf::Long wrestler, const std::string& team)
    {
        app.xRef.clearBuffer();
        records::XRef& x = app.xRef.rec;
        x.WTCLASS = kSampleClass;
        x.MCH = kf::Byte(match);
        x.BIGMATCH = match;
        x.TOPBOTTOM = kf::Byte(side);
        x.WRSNUM = wrestler;
        x.TEAM = team;
        return app.xRef.add() == kf::Ok || writeFailed(app);
    }

    bool addSeed(int match, int side, int seed)
    {
        return addSlot(match, side, seedAt_[std::size_t(seed)], teamOfSeed(seed));
    }

    // The range is clamped to 1 to 255 and matches that have slots already are passed over, so
    // overlapping ranges add nothing twice. If the last match were 250, the call for 245 to 254
    // would add only 251 to 254. A range whose end lies before its start adds nothing.
    bool addUnfilled(int from, int to)
    {
        for (int m = std::max(from, 1); m <= std::min(to, kHighestMatch); ++m)
            if (written_.insert(m).second)
                for (int side = 1; side <= 2; ++side)
                    if (!addSlot(m, side, records::SlotWrestler::SlotNotFilled, "")) return false;
        return true;
    }

    bool addSlots()
    {
        if (records::IsRoundRobinFormat(weight_.FORMATNAME.view())) {
            const std::span<const brackets::RoundRobinBout> schedule = brackets::RoundRobinSchedules(weight_.SIZE);
            for (std::size_t i = 0; i < schedule.size(); ++i) {
                const int m = int(i) + 1;
                written_.insert(m);
                if (!addSeed(m, 1, schedule[i].top) || !addSeed(m, 2, schedule[i].bottom)) return false;
            }
            if (last_ >= 1 && !addUnfilled(weight_.WA(1, 1), weight_.WA(last_, 1) + 1)) return false;
        } else {
            const std::span<const int> table = brackets::SeedPositionTable(lines_);
            std::vector<int> seedOnLine(std::size_t(lines_) + 1, 0);
            for (std::size_t k = 0; k < table.size(); ++k) seedOnLine[std::size_t(table[k])] = int(k) + 1;
            for (int m = 1; m <= lines_ / 2; ++m) {
                written_.insert(m);
                for (int side = 1; side <= 2; ++side) {
                    const int line = 2 * m - 2 + side;
                    const bool ok = weight_.FORCEBYE(line) != 0
                                        ? addSlot(m, side, records::SlotWrestler::ByeMarker, "")
                                        : addSeed(m, side, seedOnLine[std::size_t(line)]);
                    if (!ok) return false;
                }
            }
            // The rounds after the first start empty and are filled by the advance. With 16 lines
            // the first round is matches 1 to 8, so this begins at 9.
            if (!addUnfilled(lines_ / 2 + 1, last_) || !addUnfilled(kFirstPlaceSlot, kLastPlaceSlot)) return false;
        }
        return true;
    }

    // Every match decided for its top side by "1-0"; the advance sets the side that won.
    bool addResults()
    {
        std::set<int> added;
        for (int s = 1; s <= std::min<int>(weight_.SESSIONS, 32); ++s) {
            for (int m = std::abs(int(weight_.STARTSTOP(s, 1))); m <= weight_.STARTSTOP(s, 2); ++m) {
                // A match named by two sessions gets one result, under the earlier session: with
                // ranges 1 to 8 and 8 to 12, match 8 stays in session 1. A range of 0 to 0 gives
                // only match 0, which is skipped.
                if (m < 1 || m > kHighestMatch || !added.insert(m).second) continue;
                app.Results.clearBuffer();
                records::Results& r = app.Results.rec;
                r.BIGMATCH = kf::Short(m);
                r.MCH = kf::Short(m);
                r.SESSION = kf::Byte(s);
                r.WTCLASS = kSampleClass;
                r.WRESTLED = 1;
                r.WINNERCHANGE = 1;
                r.INQUEUE = 0;
                r.NOTPRINTED = 0;
                r.BYEMATCH = 0;
                r.WINNER = records::MatchWinner::Top;
                r.HOWENDED = records::HowEnded::Decision;
                r.ENDMSG = "1-0";
                if (app.Results.add() != kf::Ok) return writeFailed(app);
            }
        }
        return true;
    }

    struct Slot {
        kf::Long wrestler = records::SlotWrestler::SlotNotFilled;
        std::string team;
    };

    // Looks a slot up by class, match and side and copies it out, since the next read replaces the
    // xRef buffer. On failure slot is left alone and the code goes back, so that decide can tell a
    // missing record from a read error.
    int readSlot(int m, int side, Slot& slot)
    {
        app.xRef.rec.WTCLASS = kSampleClass;
        app.xRef.rec.MCH = kf::Byte(m);
        app.xRef.rec.TOPBOTTOM = kf::Byte(side);
        const int e = app.xRef.get(records::X_XCOMBO);
        if (e == kf::Ok) slot = {app.xRef.rec.WRSNUM, app.xRef.rec.TEAM.str()};
        return e;
    }

    // The better seed (the smaller record position) wins; a bye loses; equal values go to the
    // bottom side.
    static int winningSide(kf::Long top, kf::Long bottom)
    {
        // Byes are tested before positions are compared, because a marker is no seed. A wrestler
        // at position 5 beats one at 9; with two byes the top is a marker, so the result is 2.
        if (top == records::SlotWrestler::ByeMarker || bottom == records::SlotWrestler::ByeMarker)
            return top != records::SlotWrestler::ByeMarker ? 1 : 2;
        return top < bottom ? 1 : 2;
    }

    // Both slots are copied before the engine runs. A match without slots is passed over, but one
    // with slots must have a result from addResults, or the sample fails.
    bool decide(int m)
    {
        Slot sides[2];
        for (int side = 1; side <= 2; ++side) {
            const int e = readSlot(m, side, sides[side - 1]);
            if (e == kf::NoRecord) return true;  // a match the sample has no slots for
            if (e != kf::Ok) return readFailed(app, "xRef");
        }
        app.Results.rec.BIGMATCH = kf::Short(m);
        if (app.Results.get(records::RTL_BIGMATCHKEY) != kf::Ok) return readFailed(app, "Results");
        const int won = winningSide(sides[0].wrestler, sides[1].wrestler);
        app.Results.rec.WINNER = kf::Byte(won);
        if (app.Results.put() != kf::Ok) return writeFailed(app);
        const Slot& winner = sides[won - 1];
        // With won at 1 the winner and loser indexes are 0 and 1; with won at 2 they are 1 and 0.
        const Slot& loser = sides[2 - won];
        return results::AdvanceAfterResult(app, m, kf::Byte(won), winner.wrestler, loser.wrestler, winner.team,
                                           loser.team) == kf::Ok ||
               writeFailed(app);
    }

    // Session by session, so the engine has filled the later matches before they are reached.
    bool advance()
    {
        for (int s = 1; s <= std::min<int>(weight_.SESSIONS, 32); ++s) {
            if (!records::SessionUsed(weight_, s)) continue;
            const int last = std::min<int>(weight_.STARTSTOP(s, 2), kHighestMatch);
            for (int m = std::max<int>(weight_.STARTSTOP(s, 1), 1); m <= last; ++m) {
                progress_.setPercent(last_ > 0 ? m * 100 / last_ : 100);
                progress_.display();
                if (!decide(m)) return false;
            }
        }
        return true;
    }

    core::App& app;
    ui::ProgressWindow& progress_;
    records::Weights weight_;
    int lines_ = 0;
    int last_ = 0;
    std::vector<kf::Long> seedAt_;
    std::set<int> written_;
};

}  // namespace

// The faults come first, so that the size is worked out only for a format that passed them. It is
// taken from a weight record filled just as addWeight fills its own, so the check and the build
// agree on the number of lines.
std::string SampleRefusal(const records::FormatLayout& format)
{
    if (const std::vector<std::string> faults = core::ValidateFormat(format); !faults.empty()) return faults.front();
    records::Weights weight;
    CopyFormatIntoWeight(format, weight);
    const int lines = core::FormatBracketSize(weight);
    if (records::IsRoundRobinFormat(weight.FORMATNAME.view())) {
        if (brackets::RoundRobinSchedules(lines).empty())
            return "There is no round-robin schedule for " + std::to_string(lines) + " wrestlers.";
    } else if (brackets::SeedPositionTable(lines).empty()) {
        return "There is no seeding table for a bracket of " + std::to_string(lines) + " lines.";
    }
    return "";
}

void SetupSampleTourney(core::App& app)
{
    const records::FormatLayout format = app.Formats.rec;
    if (const std::string refusal = SampleRefusal(format); !refusal.empty()) {
        app.rt.beep();
        app.rt.message("N O T I C E",
                       "No sample can be shown of the bracket format \"" + format.NAME.str() + "\":|" + refusal,
                       ui::Icon::Exclamation, ui::Ok, ui::Ok);
        return;
    }

    std::optional<ui::ProgressWindow> progress;
    progress.emplace(app.rt, SampleTourneyCaption, "Progress",
                     ui::ProgressWindow::Options{.cancel = false, .bar = true});
    progress->open();
    progress->display();
    std::optional<ui::BusyCursor> busy(std::in_place, app.rt);

    KeptCallerSettings settings(app);
    records::Misc& m = app.Misc.rec;
    m.BRKPRINTYEAR = 0;
    m.BRKPRINTRECORD = 0;
    if (m.NAME.blank()) m.NAME = format.NAME.view();
    if (m.DATE.blank()) m.DATE = ui::formatDate(kDateStyle, app.rt.clock().today());
    app.PrintAllWeights = 0;

    // All four files are borrowed before the first is created. If a create fails, the return runs
    // the four destructors in reverse order and each file goes back to the caller, including those
    // never created.
    BorrowedFile weights(app, app.Weights, SampleWeightsFile);
    BorrowedFile slots(app, app.xRef, SampleSlotsFile);
    BorrowedFile results(app, app.Results, SampleResultsFile);
    BorrowedFile wrestlers(app, app.wrestlers, SampleWrestlersFile);
    if (!weights.create() || !slots.create() || !results.create() || !wrestlers.create()) return;
    for (kf::FileBase* f : std::initializer_list<kf::FileBase*>{&app.xRef, &app.Results, &app.wrestlers})
        if (f->stream() != kf::Ok) {
            writeFailed(app);
            return;
        }
    SampleBuilder builder(app, *progress);
    if (!builder.build(format)) return;

    // The sheet of the one weight class, on the screen.
    app.BracketDisplayMode = 1;
    progress.reset();
    busy.reset();
    app.RequestCode = core::ChangeRecord;
    // The borrowed files still stand in for the caller's during this call, so the sheet is drawn
    // from the temporary ones.
    printing::PrintBrackets(app, 1);
}

}  // namespace tourney
