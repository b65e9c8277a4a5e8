/*
 * Edits the scoring rules of the tournament in the Misc buffer. scoringFields() binds the controls
 * to that record, and a general update form runs the window and saves through UpdateMiscRecord.
 * Two hooks add to it: a new choice of places overwrites the eight place points with a preset, and
 * leaving without Ok asks first when something was changed. The caller must have the right Misc
 * record in the buffer before the call.
 */
#include "tourney/tourney_files/team_scoring_setup.h"

#include "core/app/standard_messages.h"
#include "core/browse/update_form.h"
#include "core/saves/record_saves.h"

namespace tourney {
namespace {

// kPlace1 to kPlace8 must stay consecutive and in order, since scoringFields() computes their ids
// from kPlace1.
enum : ui::Id {
    kDecision = 1, kMajor, kTechFall, kFall, kDefault, kDQ, kForfeit,
    kUserDefined, kUserAbbrv, kUserPoints,
    kNumPlaces, kPlaces4, kPlaces6, kPlaces8,
    kPlace1, kPlace2, kPlace3, kPlace4, kPlace5, kPlace6, kPlace7, kPlace8,
    kConsolation, kChampionship,
    kFirstAdvancement, kFirstBonus, kTeamScores, kDoubleBonus, kForfeitByes,
    kScoringOk, kScoringCancel,
};

// `stored` is the choice as MIS:NUMPLACES keeps it, not a number of places: 1 pays four places, 2
// six and 3 eight. points[0] belongs to first place, and the places beyond the choice hold 0.
struct PlacesPreset {
    kf::Byte stored;
    std::array<int, 8> points;
};
// By the stored choice; the last one also serves any other value.
constexpr std::array<PlacesPreset, 3> kPlacesPresets{{
    {1, {14, 10, 7, 4, 0, 0, 0, 0}},
    {2, {16, 12, 9, 7, 5, 3, 0, 0}},
    {3, {16, 12, 9, 7, 5, 3, 2, 1}},
}};

ui::ControlSpec points(ui::Id id, std::string label) { return ui::entry(id, std::move(label), "n5.2"); }
ui::ControlSpec placePoints(ui::Id id, std::string label)
{
    return points(id, std::move(label)).tip("place points to award");
}

// The place radios have ids of their own, but only the option around them, kNumPlaces, is bound to
// a field; the check hook therefore looks for that id. The groups share id 0 because nothing
// refers to them.
const ui::WindowSpec kTeamScoringWindow{
    .caption = "Team Scoring",
    .controls = {
        ui::group(0, "Bonus Points", {
            points(kDecision, "Decision:"),
            points(kMajor, "Major Dec:"),
            points(kTechFall, "Tech Fall:"),
            points(kFall, "Fall:"),
            points(kDefault, "Default:"),
            points(kDQ, "DQ:"),
            points(kForfeit, "Forfeit:"),
            ui::entry(kUserDefined, "User Defined:", "s10").tip("User defined match conclusion"),
            ui::entry(kUserAbbrv, "User Defined Abbrv:", "s2"),
            points(kUserPoints, "User Defined Pts:"),
        }),
        ui::option(kNumPlaces, "# Places", {ui::radio(kPlaces4, "4"), ui::radio(kPlaces6, "6"), ui::radio(kPlaces8, "8")}),
        ui::group(0, "Place Points", {
            placePoints(kPlace1, "1st:"),
            placePoints(kPlace2, "2nd:"),
            placePoints(kPlace3, "3rd:"),
            placePoints(kPlace4, "4th:"),
            placePoints(kPlace5, "5th:"),
            placePoints(kPlace6, "6th:"),
            placePoints(kPlace7, "7th:"),
            placePoints(kPlace8, "8th:"),
        }),
        ui::group(0, "Advancement Points", {
            points(kConsolation, "Consolation:").tip("Advancement pts to award"),
            points(kChampionship, "Championship:").tip("Advancement pts to award"),
        }),
        ui::group(0, "General", {
            ui::check(kFirstAdvancement, "Award 1st Round Advancement Pts"),
            ui::check(kFirstBonus, "Award 1st Round Bonus Pts"),
            ui::check(kTeamScores, "Keep Team Scores").tip("0=No keep scores;1=keep team scores"),
            ui::check(kDoubleBonus, "Double Bonus Points After Bye").tip("Bonus pts after bye?"),
            ui::check(kForfeitByes, "Treat byes as forfeits"),
        }),
        ui::button(kScoringOk, "Ok").defaultButton(),
        ui::button(kScoringCancel, "Cancel"),
    },
    .statusZones = {-1}};

// MIS:BONUSPTS[8] (a prior earns no bonus) and MIS:ADPTS[3] have no control here.
std::vector<core::FormField> scoringFields(records::Misc& m)
{
    std::vector<core::FormField> fields;
    const ui::Id bonus[] = {kDecision, kMajor, kTechFall, kFall, kDefault, kDQ, kForfeit};
    // BONUSPTS counts from 1 and the array from 0: kDecision goes with element 1, kForfeit with
    // element 7. Reordering the array would silently swap the points of two results.
    for (int i = 1; i <= 7; ++i) fields.push_back({bonus[i - 1], m.BONUSPTS(i)});
    fields.push_back({kUserDefined, m.USERDEFINED});
    fields.push_back({kUserAbbrv, m.USERABBRV});
    // Element 9, not the next one after the loop: using 8 would put the user's points in the slot
    // of a prior.
    fields.push_back({kUserPoints, m.BONUSPTS(9)});
    fields.push_back({kNumPlaces, m.NUMPLACES});
    // For i = 3 this pairs kPlace3 with PLACEPTS(3).
    for (int i = 1; i <= 8; ++i) fields.push_back({ui::Id(kPlace1 + i - 1), m.PLACEPTS(i)});
    fields.push_back({kConsolation, m.ADPTS(1)});
    fields.push_back({kChampionship, m.ADPTS(2)});
    fields.push_back({kFirstAdvancement, m.FIRSTADPTS});
    fields.push_back({kFirstBonus, m.FIRSTBONUSPTS});
    fields.push_back({kTeamScores, m.TEAMSCORES});
    fields.push_back({kDoubleBonus, m.DOUBLEBONUS});
    fields.push_back({kForfeitByes, m.FORFEITBYES});
    return fields;
}

}  // namespace

// Takes the stored choice, so 2 gives the six-place table, while 6 matches nothing and falls
// through to the eight-place one, as does 0. The reference points into a constant table and stays
// valid after the call.
const std::array<int, 8>& PlacePointsPreset(kf::Byte numPlaces)
{
    for (const PlacesPreset& p : kPlacesPresets)
        if (p.stored == numPlaces) return p.points;
    return kPlacesPresets.back().points;
}

void TeamScoringSetup(core::App& app)
{
    records::Misc& m = app.Misc.rec;
    // The choice the place points now belong to. It starts from the record, so accepting the
    // stored choice unchanged leaves its points alone. The hooks below hold it, and m, by
    // reference, which works because form.run() ends before this function does.
    kf::Byte remembered = m.NUMPLACES;
    core::UpdateForm form(app, {
        .window = kTeamScoringWindow,
        .file = app.Misc,
        .fields = scoringFields(m),
        .ok = kScoringOk,
        .cancel = kScoringCancel,
        .serves = {core::ChangeRecord},
        .save = core::UpdateMiscRecord,
        .showRecall = 0,
        .check =
            [&](core::UpdateForm&, ui::Id id) {
                // Only a new choice writes its preset, so edited points survive choosing it again.
                if (id != kNumPlaces || m.NUMPLACES == remembered) return true;
                // Moved on with each new choice. Starting from 1, picking 3 writes 16 down to 1;
                // an eighth place then edited to 2 survives picking 3 again, but going back to 1
                // writes 14, 10, 7, 4 and four zeros over everything.
                remembered = m.NUMPLACES;
                const std::array<int, 8>& preset = PlacePointsPreset(m.NUMPLACES);
                // Changes the buffer only. PLACEPTS counts from 1 and the preset from 0, hence the
                // shift.
                for (int i = 1; i <= 8; ++i) m.PLACEPTS(i).set(preset[std::size_t(i - 1)]);
                return true;
            },
        .event =
            [&](core::UpdateForm& f, const ui::Event& e) {
                if (!e.accepted(kScoringCancel) && !e.is(ui::EventKind::CloseWindow)) return false;
                // The question appears only when something changed, as changed() is tested first.
                // Any answer but Yes keeps the window open, with the entries as they are and the
                // first field selected.
                if (!f.changed() || core::ShowStandardMessagePlain(app, 23) == ui::Yes)
                    f.end(core::RequestCancelled);
                else
                    f.selectFirstField();
                return true;
            },
    });
    form.run();
}

}  // namespace tourney
