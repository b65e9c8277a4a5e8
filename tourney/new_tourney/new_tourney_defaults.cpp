#include "tourney/new_tourney/new_tourney_defaults.h"

#include "core/records/format_layout.h"
#include "tourney/tourney_files/team_scoring_setup.h"

#include <array>

namespace tourney {
namespace {

// By how a bout ended: decision, major decision, tech fall, fall, default, DQ, forfeit, prior.
constexpr std::array<double, 8> kBonusPoints{0, 1, 1.5, 2, 2, 2, 2, 0};

}  // namespace

void SetNewTourneyDefaults(records::Misc& m)
{
    m.AUTOSEED = records::SeedMethod::Automatic;
    m.RANDOMIZEBYES = 1;
    m.STATUS = records::TourneyStatus::OpenNotFullySetup;
    m.OPENTRNY = records::TourneyKind::OpenTourney;
    m.TEAMSCORES = 1;
    m.SHOWBYES = 1;
    m.FORFEITBYES = 0;
    m.SKIP5TH = 0;
    m.SKIP7TH = 1;
    m.BRKPRINTYEAR = 1;
    m.BRKPRINTRECORD = 1;
    m.RESTTIME = 45;
    m.FIRSTADPTS = 1;
    m.FIRSTBONUSPTS = 1;
    m.FIRSTADVANCE = 1;
    // Six places are scored, but the value is none of the scoring form's place choices.
    m.NUMPLACES = 6;
    const std::array<int, 8>& places = PlacePointsPreset(2);  // the six-place points
    for (int i = 1; i <= 8; ++i) m.PLACEPTS(i).set(places[std::size_t(i - 1)]);
    m.ADPTS(records::AdvancementCategory::Consolation).set(1);
    m.ADPTS(records::AdvancementCategory::Championship).set(2);
    for (int i = 1; i <= 8; ++i) m.BONUSPTS(i).set(kBonusPoints[std::size_t(i - 1)]);
    m.USERDEFINED = "UserDef";
    m.USERABBRV = "NA";
    m.DOUBLEBONUS = 0;
}

}  // namespace tourney
