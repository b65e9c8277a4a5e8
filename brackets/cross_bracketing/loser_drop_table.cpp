/*
 * Reads where the losers of each championship round drop, lets those destinations be reordered and
 * writes them back. BuildLoserDropList fills one entry per round size and has DetectCrossScheme
 * name the order found; ApplyCrossScheme and MoveLoserDropRow then exchange destinations between
 * rows, and ApplyLoserDestinations returns them to LA. A destination travels as one number holding
 * match and side, so comparing two targets compares their order in the bracket. Rows are tied to
 * bouts by order alone, which is why building and writing both skip bouts whose LA match is 0.
 */
#include "brackets/cross_bracketing/loser_drop_table.h"

#include "core/app/standard_messages.h"

#include <algorithm>
#include <utility>

namespace brackets {

namespace {

constexpr std::array<std::string_view, 5> schemeNames{"Full-Strt", "Full-X", "Semi-Strt", "Semi-X", "Custom"};

// The bouts of session s as the record holds them; none when the session is not in use or
// its numbers lie outside the tables.
struct SessionBouts {
    // The defaults give a count of -1 - 0 + 1 = 0, and a loop from first to last does not run.
    int first = 0, last = -1;
    int count() const { return last - first + 1; }
};
SessionBouts boutsOf(const records::FormatTables& f, int s)
{
    if (s < 1 || s > int(f.STARTSTOP.dims[0])) return {};
    const int first = f.STARTSTOP(s, 1), last = f.STARTSTOP(s, 2);
    // Callers index LA with every bout from first to last without a test of their own, so both
    // ends are checked here.
    if (first < 1 || last < first || last > int(f.LA.dims[0])) return {};
    return {first, last};
}

std::string rightAligned(long number, std::size_t width)
{
    std::string digits = std::to_string(number);
    if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
    return digits;
}

// X:BIGMATCH of the top slot of `match` of the weight class in the Weights buffer.
bool boutNumberOf(core::App& app, int match, long& number)
{
    app.xRef.clearBuffer();
    app.xRef.rec.WTCLASS = app.Weights.rec.CLASS;
    app.xRef.rec.MCH = kf::Byte(match);
    app.xRef.rec.TOPBOTTOM = records::Side::Top;
    if (app.xRef.get(records::X_XCOMBO) != kf::Ok) {
        core::ShowRetrievalError(app, app.xRef.label());
        return false;
    }
    number = app.xRef.rec.BIGMATCH;
    return true;
}

void rebuildText(LoserDropRow& row)
{
    row.text = LoserDropText(row.boutNumber, row.targetNumber);
}

// Rows keep their bouts: only the destinations change places.
void exchange(LoserDropEntry& entry, int a, int b)
{
    LoserDropRow& x = entry.rows[std::size_t(a - 1)];
    LoserDropRow& y = entry.rows[std::size_t(b - 1)];
    // Both forms of the destination must move together: target is what goes back into LA,
    // targetNumber is what the row's text shows.
    std::swap(x.target, y.target);
    std::swap(x.targetNumber, y.targetNumber);
    rebuildText(x);
    rebuildText(y);
}

// The signs tell whether destinations rise within the upper half, across the middle and within the
// lower half. With four rows, 1 2 3 4 is full straight, 4 3 2 1 full cross, 3 4 1 2 semi straight
// and 2 1 4 3 semi cross.
kf::Byte schemeOfSigns(bool first, bool middle, bool last)
{
    using namespace CrossBracketScheme;
    if (first && middle && last) return FullStraight;
    if (!first && !middle && !last) return FullCross;
    if (first && !middle && last) return SemiStraight;
    if (!first && middle && !last) return SemiCross;
    return Custom;
}

}  // namespace

std::string_view CrossBracketSchemeName(int scheme)
{
    return scheme >= 1 && scheme <= int(schemeNames.size()) ? schemeNames[std::size_t(scheme - 1)] : std::string_view{};
}

int RoundOfEntry(int bouts)
{
    for (int e = 1; e <= RoundOfEntries; ++e)
        if (bouts == RoundOfSize(e) / 2) return e;
    return 0;
}

std::string LoserDropText(long boutNumber, long targetNumber)
{
    // The low bit is the side and the rest the bout: 40 reads Top- 20 and 41 reads Bot- 20.
    return "Loser " + rightAligned(boutNumber, 3) + (targetNumber % 2 == 0 ? " ->  Top-" : " ->  Bot-") +
           rightAligned(targetNumber / 2, 3);
}

bool BuildLoserDropList(core::App& app, LoserDropTable& table)
{
    table = LoserDropTable{};
    const records::Weights& w = app.Weights.rec;
    const int sessions = std::min<int>(w.SESSIONS, int(w.STARTSTOP.dims[0]));
    for (int s = 1; s <= sessions; ++s) {
        const SessionBouts b = boutsOf(w, s);
        if (b.count() <= 0) continue;
        if (w.AD(b.first) == records::AdvancementCategory::Consolation) continue;
        if (w.WA(b.first, 1) > 250) continue;  // a final: its winner takes a place
        const int e = RoundOfEntry(b.count());
        // A second session of the same size would have its rows written back into the first.
        if (e == 0 || table.entry(e).session != 0) continue;
        LoserDropEntry& entry = table.entry(e);
        entry.session = s;
        for (int d = b.first; d <= b.last; ++d) {
            const int match = w.LA(d, 1), side = w.LA(d, 2);
            if (match == 0) continue;
            if (side != records::Side::Top && side != records::Side::Bottom) {
                // Keeping the session number still bars a later session of this size. With no rows
                // the count becomes 0, so the round is not offered.
                entry = LoserDropEntry{.session = s};  // no side to write back: left as it is
                break;
            }
            // Match 20 with side 2 gives 2 x 20 + 2 - 1 = 41; the top side of the same match gives
            // 40.
            LoserDropRow row{.bout = d, .target = 2 * match + side - 1};
            long destination = 0;
            if (!boutNumberOf(app, d, row.boutNumber) || !boutNumberOf(app, match, destination)) return false;
            row.targetNumber = 2 * destination + side - 1;
            rebuildText(row);
            entry.rows.push_back(std::move(row));
        }
        entry.count = int(entry.rows.size());
        DetectCrossScheme(table, e);
    }
    // Runs from the largest round down and stops at the first one offered.
    for (int e = RoundOfEntries; e >= 1 && table.shown == 0; --e)
        if (table.offered(e)) table.shown = e;
    return true;
}

void DetectCrossScheme(LoserDropTable& table, int e)
{
    using namespace CrossBracketScheme;
    LoserDropEntry& entry = table.entry(e);
    const int a = entry.count;
    if (a == 0) return;
    const auto t = [&](int k) { return entry.rows[std::size_t(k - 1)].target; };
    if (a == 1) {
        entry.count = 0;  // one loser has nowhere else to go
        return;
    }
    if (a == 2) {
        // Halving drops the side, so 40 and 41 both give match 20.
        if (t(1) / 2 == t(2) / 2)
            entry.count = 0;  // both losers meet in one bout
        else
            entry.scheme = t(1) < t(2) ? FullStraight : FullCross;
        return;
    }
    if (a % 2 != 0) {
        entry.scheme = Custom;
        return;
    }
    // D(k) is the step from row k to the next; a negative product of two steps means they run in
    // opposite directions. With 8 rows, steps 2 and 3 must agree with step 1, and steps 5 and 6
    // with step 7. Step 4 crosses the middle and is left to schemeOfSigns.
    const auto D = [&](int k) { return t(k + 1) - t(k); };
    const int h = a / 2;
    for (int k = 2; k <= h - 1; ++k)
        if (D(k) * D(1) < 0) {
            entry.scheme = Custom;
            return;
        }
    for (int k = h + 1; k <= a - 1; ++k)
        if (D(k) * D(a - 1) < 0) {
            entry.scheme = Custom;
            return;
        }
    entry.scheme = schemeOfSigns(D(1) > 0, D(h) > 0, D(a - 1) > 0);
}

void ApplyCrossScheme(LoserDropEntry& entry)
{
    using namespace CrossBracketScheme;
    if (entry.scheme == Custom) return;
    const int a = std::min<int>(entry.count, int(entry.rows.size()));
    // Sorting first makes the result depend on the scheme alone, not on earlier choices or moves.
    // The comparison uses zero-based indexes while exchange takes rows from 1, so c - 1 and c are
    // rows c and c + 1.
    for (int b = 1; b <= a; ++b)
        for (int c = 1; c <= a - b; ++c)
            if (entry.rows[std::size_t(c)].target < entry.rows[std::size_t(c - 1)].target) exchange(entry, c, c + 1);
    const int h = a / 2;
    // From sorted destinations 1 to 8, full cross gives 8 7 6 5 4 3 2 1, semi straight 5 6 7 8 1 2
    // 3 4, and semi cross 4 3 2 1 8 7 6 5. Full straight needs no exchange after the sort.
    switch (entry.scheme) {
    case FullCross:
        for (int r = 1; r <= h; ++r) exchange(entry, r, a + 1 - r);
        break;
    case SemiStraight:
        for (int r = 1; r <= h; ++r) exchange(entry, r, h + r);
        break;
    case SemiCross:
        for (int i = 1; i <= a / 4; ++i) {
            exchange(entry, i, h + 1 - i);
            exchange(entry, h + i, a + 1 - i);
        }
        break;
    default: break;
    }
}

bool MoveLoserDropRow(LoserDropEntry& entry, int row, int direction)
{
    const int other = row + direction;
    const int a = std::min<int>(entry.count, int(entry.rows.size()));
    if (row < 1 || row > a || other < 1 || other > a) return false;
    exchange(entry, row, other);
    return true;
}

void ApplyLoserDestinations(const LoserDropTable& table, records::FormatTables& format)
{
    for (int e = 1; e <= RoundOfEntries; ++e) {
        if (!table.offered(e)) continue;
        const LoserDropEntry& entry = table.entry(e);
        // The session's bouts are looked up in the record being written, which may be another
        // weight class than the one the table was built from.
        const SessionBouts b = boutsOf(format, entry.session);
        // The rows fit only a session of the same size.
        if (RoundOfEntry(b.count()) != e) continue;
        const std::size_t rows = std::min<std::size_t>(std::size_t(entry.count), entry.rows.size());
        std::size_t next = 0;
        for (int d = b.first; d <= b.last && next < rows; ++d) {
            if (format.LA(d, 1) == 0) continue;
            const int target = entry.rows[next++].target;
            // Undoes the packing: 41 gives match 20 and side 2, 40 gives match 20 and side 1.
            format.LA(d, 1) = kf::Byte(target / 2);
            format.LA(d, 2) = kf::Byte(target % 2 + 1);
        }
    }
}

// The buffer keeps the new destinations even when the write fails, so a caller that may need the
// old ones must copy the record first.
int WriteLoserDestinations(core::App& app, const LoserDropTable& table)
{
    ApplyLoserDestinations(table, app.Weights.rec);
    return app.Weights.put();
}

}  // namespace brackets
