#include "brackets/seeding/seed_weight.h"

#include "brackets/seeding/seed_chart.h"
#include "brackets/seeding/seeding_io.h"
#include "core/app/standard_messages.h"
#include "core/lookups/shared_lookups.h"
#include "results/points/win_percentages.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace brackets {

SeedingFiles::SeedingFiles(core::App& app) : app_(app), wrestlers_(app, app.wrestlers), xRef_(app, app.xRef)
{
    struct Scratch {
        kf::FileBase& file;
        long& useCount;
        bool& made;
    };
    for (Scratch s : {Scratch{app.Seeds, app.Seeds.useCount, madeSeeds_},
                      Scratch{app.ShowBrackets, app.ShowBrackets.useCount, madeChart_}}) {
        s.file.close();
        s.useCount = 0;
        // Both names are fixed: a station seeding at the same time holds them, and its files
        // are left alone.
        if (s.file.create() != kf::Ok) {
            core::SaveFileError(app);
            core::ShowStandardMessageFor(app, 30, s.file.name().string());
            return;
        }
        s.made = true;
        if (s.file.open(kf::Standard) != kf::Ok || s.file.stream() != kf::Ok) {
            core::SaveFileError(app);
            core::ShowStandardMessageFor(app, 30, s.file.name().string());
            return;
        }
        s.useCount = 1;
    }
    ready_ = true;
}

SeedingFiles::~SeedingFiles()
{
    // A scratch file left behind does no harm: the next seeding creates it anew.
    if (madeSeeds_) {
        app_.Seeds.close();
        static_cast<void>(app_.session.remove(app_.Seeds.name()));
        app_.Seeds.useCount = 0;
    }
    if (madeChart_) {
        app_.ShowBrackets.close();
        static_cast<void>(app_.session.remove(app_.ShowBrackets.name()));
        app_.ShowBrackets.useCount = 0;
    }
}

namespace {

enum class Method { Automatic, BySeed, ByPosition, RoundRobin };

// One entry of the work list before it is written.
struct Entry {
    std::string name, team, comment, record;
    long wrestler = 0;  // record position in wrestlers; 0 for a bye entry
    bool bye = false;
};

Entry wrestlerEntry(const records::WrestlerLayout& w, long position)
{
    char record[16];
    std::snprintf(record, sizeof record, "%2d-%2d", int(w.WINLOSE(1, 1)), int(w.WINLOSE(2, 1)));
    return Entry{w.NAME.str(), w.TEAM.str(), w.COMMENT.str(), record, position, false};
}

Entry byeEntry() { return Entry{std::string(records::ByeName), "", "", "", 0, true}; }

// A wrestler record of the weight class, as the lists collect it.
struct ClassRecord {
    long position = 0;
    records::WrestlerLayout wrestler;
    bool bye = false;
    long mark = 0;
};

bool sameClass(const core::App& app, const records::WrestlerLayout& w)
{
    return kf::equalsNoCase(w.WEIGHT.view(), app.Weights.rec.CLASS.view());
}

// Every wrestler record of the weight class by WRS:WEIGHTKEY (record order), marked with its
// record position + 999, so that newcomers follow those still on the bracket.
bool collectClass(core::App& app, std::vector<ClassRecord>& found)
{
    auto& w = app.wrestlers;
    w.clearBuffer();
    w.rec.WEIGHT = app.Weights.rec.CLASS;
    int e = w.setFrom(records::WRS_WEIGHTKEY);
    while (e == kf::Ok && (e = w.next()) == kf::Ok && sameClass(app, w.rec)) {
        const long position = long(w.position());
        found.push_back(ClassRecord{position, w.rec, records::IsByeName(w.rec.NAME.view()), position + 999});
    }
    return e == kf::Ok || e == kf::NoRecord || ReadFailed(app, w);
}

// The wrestlers of the weight class by WRS:RECORDKEY: best win percentage first.
bool collectByRecord(core::App& app, std::vector<ClassRecord>& found)
{
    auto& w = app.wrestlers;
    w.clearBuffer();
    w.rec.WEIGHT = app.Weights.rec.CLASS;
    w.rec.WINLOSEPCT.setScaled(decltype(w.rec.WINLOSEPCT)::limit - 1);
    int e = w.setFrom(records::WRS_RECORDKEY);
    while (e == kf::Ok && (e = w.next()) == kf::Ok && sameClass(app, w.rec))
        found.push_back(ClassRecord{long(w.position()), w.rec, records::IsByeName(w.rec.NAME.view()), 0});
    return e == kf::Ok || e == kf::NoRecord || ReadFailed(app, w);
}

// The wrestler a first-round slot holds: nothing for a bye, an unfilled slot, a forfeit or a
// wrestler record that no longer reads.
bool slotWrestler(core::App& app, int line, std::optional<ClassRecord>& holder, kf::Long& slot)
{
    holder.reset();
    if (GetFirstRoundSlot(app, line) != kf::Ok) return ReadFailed(app, app.xRef);
    slot = app.xRef.rec.WRSNUM;
    if (records::SlotWrestler::HoldsWrestler(slot) && app.wrestlers.getAt(slot) == kf::Ok)
        holder = ClassRecord{slot, app.wrestlers.rec, records::IsByeName(app.wrestlers.rec.NAME.view()), 0};
    return true;
}

// The bracket lines in the order of the method's numbers: the seed table for seed numbers,
// the lines themselves for positions.
std::vector<int> linesInNumberOrder(const SeedingTable& table, Method method)
{
    std::vector<int> lines;
    for (int k = 1; k <= table.lines; ++k)
        lines.push_back(method == Method::Automatic || method == Method::BySeed ? table.seedLines[std::size_t(k - 1)] : k);
    return lines;
}

// A seeded weight class: the wrestlers on its first-round lines in number order.
bool listFromSlots(core::App& app, const std::vector<int>& lines, Method method, std::vector<Entry>& list)
{
    for (int line : lines) {
        if (IsForcedBye(app, line)) continue;
        std::optional<ClassRecord> holder;
        kf::Long slot = 0;
        if (!slotWrestler(app, line, holder, slot)) return false;
        if (holder)
            list.push_back(wrestlerEntry(holder->wrestler, holder->position));
        else if (method != Method::Automatic && slot == records::SlotWrestler::ByeMarker)
            list.push_back(byeEntry());
    }
    return true;
}

// A weight class to be reseeded: those still on its bracket first, in their old order, then
// the newcomers in record order.
bool sortForReseed(core::App& app, const std::vector<int>& lines, std::vector<ClassRecord>& members)
{
    for (std::size_t k = 1; k <= lines.size(); ++k) {
        const int line = lines[k - 1];
        if (IsForcedBye(app, line)) continue;
        std::optional<ClassRecord> holder;
        kf::Long slot = 0;
        if (!slotWrestler(app, line, holder, slot)) return false;
        if (!holder) continue;
        // Someone who left the weight class is no longer among its records: passed over.
        for (ClassRecord& m : members)
            if (m.position == holder->position && !m.bye) m.mark = long(k);
    }
    std::stable_sort(members.begin(), members.end(),
                     [](const ClassRecord& a, const ClassRecord& b) { return a.mark < b.mark; });
    return true;
}

// The position method counts places over the records: a "Bye" record on a forced-bye place
// stands for that forced bye and gives no entry.
void listByPlaces(const core::App& app, const std::vector<ClassRecord>& records, std::vector<Entry>& list)
{
    int place = 0;
    for (const ClassRecord& r : records) {
        ++place;
        if (!r.bye)
            list.push_back(wrestlerEntry(r.wrestler, r.position));
        else if (!IsForcedBye(app, place))
            list.push_back(byeEntry());
    }
}

// A manual list holds one entry per open line: bye entries beyond it go, from the end, and
// missing ones are added.
void fitToOpenLines(std::vector<Entry>& list, int openLines)
{
    for (std::size_t i = list.size(); i-- > 0 && int(list.size()) > openLines;)
        if (list[i].bye) list.erase(list.begin() + std::ptrdiff_t(i));
    while (int(list.size()) < openLines) list.push_back(byeEntry());
}

bool buildList(core::App& app, Method method, const SeedingTable& table, const std::vector<ClassRecord>& members,
               std::vector<Entry>& list)
{
    const std::vector<int> lines = linesInNumberOrder(table, method);
    kf::Byte state = app.Weights.rec.HASSEEDED;
    if (method == Method::RoundRobin) state = records::SeedState::NotSeeded;

    if (state == records::SeedState::Seeded) {
        if (method == Method::ByPosition || method == Method::Automatic || method == Method::BySeed)
            return listFromSlots(app, lines, method, list);
    }
    if (state == records::SeedState::MustReseed) {
        std::vector<ClassRecord> sorted = members;
        if (!sortForReseed(app, lines, sorted)) return false;
        if (method == Method::ByPosition) {
            listByPlaces(app, sorted, list);
        } else {
            for (const ClassRecord& r : sorted)
                if (!r.bye)
                    list.push_back(wrestlerEntry(r.wrestler, r.position));
                else if (method == Method::BySeed)
                    list.push_back(byeEntry());
        }
        return true;
    }
    // Not seeded.
    if (method == Method::ByPosition) {
        listByPlaces(app, members, list);
        return true;
    }
    if (method != Method::RoundRobin) {
        // The list orders wrestlers by their win percentages: bring them up to date first.
        const records::Weights weight = app.Weights.rec;
        if (!results::RecalcWinPercentages(app)) return false;
        app.Weights.rec = weight;
    }
    std::vector<ClassRecord> byRecord;
    if (!collectByRecord(app, byRecord)) return false;
    for (const ClassRecord& r : byRecord)
        if (!r.bye)
            list.push_back(wrestlerEntry(r.wrestler, r.position));
        else if (method == Method::BySeed)
            list.push_back(byeEntry());
    return true;
}

bool writeList(core::App& app, const std::vector<Entry>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto& s = app.Seeds;
        s.clearBuffer();
        s.rec.POSN = kf::Byte(i + 1);
        s.rec.NAME = list[i].name;
        s.rec.TEAM = list[i].team;
        s.rec.PTR = kf::Long(list[i].wrestler);
        s.rec.KEYNUM = 0;
        s.rec.REC = list[i].record;
        s.rec.COMMENT = list[i].comment;
        if (s.add() != kf::Ok) return AddFailed(app);
    }
    return true;
}

bool prepare(core::App& app, SeedingGlobals& g, Method method)
{
    ui::BusyCursor busy(app.rt);
    const std::optional<SeedingTable> table = SeedingTableOf(app);
    if (!table) return false;
    std::vector<ClassRecord> members;
    if (!collectClass(app, members)) return false;
    const auto wrestlers = std::count_if(members.begin(), members.end(), [](const ClassRecord& r) { return !r.bye; });
    if (!EntriesFit(app, *table, int(wrestlers))) return false;

    std::vector<Entry> list;
    if (!buildList(app, method, *table, members, list)) return false;
    if (method == Method::BySeed || method == Method::ByPosition) fitToOpenLines(list, table->openLines);
    // Nothing above gives more entries than wrestlers and open lines; a list that would still
    // pass the table is refused rather than written.
    if (!EntriesFit(app, *table, int(list.size()))) return false;
    if (!writeList(app, list) || !DrawSeedChart(app)) return false;

    // Numbering starts at the first number whose line is open: a first line that is a forced
    // bye never takes an entry.
    const bool seedSteps = method == Method::Automatic || method == Method::BySeed;
    const std::vector<int> lines = linesInNumberOrder(*table, method);
    g = SeedingGlobals{};
    g.SeedEntryCount = kf::Byte(list.size());
    g.FirstChartNumber = kf::Byte(table->lines + 1);
    for (int k = 1; k <= table->lines; ++k)
        if (!IsForcedBye(app, lines[std::size_t(k - 1)])) {
            g.FirstChartNumber = kf::Byte(k);
            break;
        }
    g.NextChartNumber = g.FirstChartNumber;
    const int bound = seedSteps ? g.SeedEntryCount : table->lines;
    if (g.FirstChartNumber > 1 && g.FirstChartNumber <= bound) {
        if (GetChartLine(app, ChartLineOf(lines[std::size_t(g.FirstChartNumber - 1)])) != kf::Ok)
            return ReadFailed(app, app.ShowBrackets);
        app.ShowBrackets.rec.LINE(1) = ChartMarker(g.FirstChartNumber, seedSteps);
        if (app.ShowBrackets.put() != kf::Ok) return WriteFailed(app, app.ShowBrackets);
    }
    app.RequestCode = core::SelectRecord;

    for (kf::FileBase* f : {static_cast<kf::FileBase*>(&app.Seeds), static_cast<kf::FileBase*>(&app.ShowBrackets)})
        if (f->flush() != kf::Ok) return WriteFailed(app, *f);
    // Placing only: the chart's next reads report a file they cannot read.
    static_cast<void>(app.Seeds.set(records::SD_SEEDPOS));
    static_cast<void>(app.ShowBrackets.set(records::SHO_SHOWKEY));
    return true;
}

}  // namespace

bool PrepareAutoSeed(core::App& app, SeedingGlobals& g) { return prepare(app, g, Method::Automatic); }
bool PrepareManualBySeed(core::App& app, SeedingGlobals& g) { return prepare(app, g, Method::BySeed); }
bool PrepareManualByPosition(core::App& app, SeedingGlobals& g) { return prepare(app, g, Method::ByPosition); }
bool PrepareRoundRobin(core::App& app, SeedingGlobals& g) { return prepare(app, g, Method::RoundRobin); }

}  // namespace brackets
