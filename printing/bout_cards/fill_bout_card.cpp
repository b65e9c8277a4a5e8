/*
 * Turns the bout in the Results buffer into the data of one card and stores it in the BoutCard
 * record. FillBoutCard reads that record, blanks the card data, sets the bout's round, number,
 * class and time, lets fillSlot look up both sides, and writes the record back. The Weights and
 * Results buffers are its input; the lookups overwrite those of xRef, wrestlers and Team.
 */
#include "printing/bout_cards/fill_bout_card.h"

#include "core/app/standard_messages.h"
#include "text/utf8.h"

namespace printing {
namespace {

struct PlaceRound {
    kf::Byte slot;
    const char* top;
    const char* bottom;
};
constexpr PlaceRound placeRounds[] = {
    {records::PlaceSlot::FirstSecond, "1st Place", "2nd Place"},
    {records::PlaceSlot::ThirdFourth, "3rd Place", "3rd Place"},
    {records::PlaceSlot::FifthSixth, "5th Place", "5th Place"},
    {records::PlaceSlot::SeventhEighth, "7th Place", "7th Place"},
};

void clearCardData(records::BoutCard& card)
{
    // PRNCOMMENT is left out here on purpose of order: fillSlot tests it after the clearing.
    card.MATCHNUM = 0;
    card.WTCLASS = "";
    card.TIME = 0;
    card.ROUND = "";
    card.WRSNAME.clear();
    card.WRSSCHOOL.clear();
    card.WRSCOMMENT.clear();
    card.WRSNUM.clear();
}

// The wrestler of slot s of the current bout, with his school.
void fillSlot(core::App& app, int s)
{
    records::BoutCard& card = app.BoutCard.rec;
    const records::Results& bout = app.Results.rec;
    app.xRef.rec.WTCLASS = bout.WTCLASS;
    app.xRef.rec.MCH = kf::Byte(bout.MCH);
    app.xRef.rec.TOPBOTTOM = kf::Byte(s);
    // The three fields set above are the key of this lookup; a slot that cannot be read leaves its
    // side of the card blank.
    if (app.xRef.get(records::X_XCOMBO) != kf::Ok) return;
    const kf::Long wrestler = app.xRef.rec.WRSNUM;
    if (wrestler == records::SlotWrestler::SlotForfeit) {
        card.WRSNAME(s) = records::SlotWrestler::ForfeitName;
        return;
    }
    if (!records::SlotWrestler::HoldsWrestler(wrestler) || app.wrestlers.getAt(wrestler) != kf::Ok) return;
    const records::WrestlerLayout& w = app.wrestlers.rec;
    card.WRSNAME(s) = w.NAME.view();
    if (card.PRNCOMMENT == 1) card.WRSCOMMENT(s) = w.COMMENT.view();
    card.WRSNUM(s) = w.SD_MANUAL;
    app.Team.rec.ABBRV = w.TEAM.view();
    if (app.Team.get(records::TM_TMABBRVKEY) == kf::Ok) card.WRSSCHOOL(s) = text::prefix(app.Team.rec.NAME.view(), 30);
}

}  // namespace

std::string BoutCardRoundText(const records::Weights& weight, int match, int session)
{
    if (match >= 1 && match <= 255) {
        const int to = weight.WA(match, 1), side = weight.WA(match, 2);
        // A winner sent to the FirstSecond slot on the bottom side gives "2nd Place", on the other
        // "1st Place"; a target that is no place slot falls through to the session name.
        for (const PlaceRound& p : placeRounds)
            if (to == p.slot) return side == records::Side::Bottom ? p.bottom : p.top;
    }
    if (session < 1 || session > int(weight.SSNNAME.count)) return {};
    return weight.SSNNAME(session).str();
}

bool FillBoutCard(core::App& app)
{
    // Read before the clearing, so that the put below writes the layout settings back unchanged
    // beside the new card data.
    if (app.BoutCard.getAt(records::BoutCardRecordPosition) != kf::Ok) {
        core::SaveFileError(app);
        return false;
    }
    records::BoutCard& card = app.BoutCard.rec;
    const records::Results& bout = app.Results.rec;
    clearCardData(card);
    card.ROUND = BoutCardRoundText(app.Weights.rec, bout.MCH, bout.SESSION);
    card.MATCHNUM = bout.BIGMATCH;
    card.WTCLASS = bout.WTCLASS;
    card.TIME = bout.BEGINTIME;
    for (int s = 1; s <= 2; ++s) fillSlot(app, s);
    if (app.BoutCard.put() != kf::Ok) {
        core::SaveFileError(app);
        return false;
    }
    return true;
}

}  // namespace printing
