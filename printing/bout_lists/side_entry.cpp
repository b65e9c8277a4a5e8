/*
 * Reads one side of a bout and formats its parts for the lists. SideReads::slot loads the xRef
 * record, and its WRSNUM goes to entry(), which resolves it to a wrestler with his team or to a
 * fixed name. The two share a failure flag that, once set, stops further file reads.
 */
#include "printing/bout_lists/side_entry.h"

#include "core/app/standard_messages.h"
#include "text/utf8.h"
#include "ui/picture.h"

namespace printing {

std::string Pictured(std::string_view picture, long value)
{
    return ui::Picture::parse(picture).format(ui::Value(value));
}

std::string Padded(std::string_view text, std::size_t width)
{
    // The cut comes first, so the subtraction below cannot go under zero: "125" at width 5 gains
    // two blanks.
    std::string out(text::prefix(text, width));
    out.append(width - text::length(out), ' ');
    return out;
}

bool SkippedMatch(const records::Weights& weight, int match)
{
    return match >= 1 && match <= int(weight.SKIP.count) && weight.SKIP(match) != 0;
}

void FirstAndLastBout(core::App& app, int& first, int& last)
{
    first = last = 0;
    app.Results.clearBuffer();
    // set() is repeated so that both reads start afresh: next() gives the lowest number,
    // previous() the highest. A failed read leaves 0 and is not reported.
    if (app.Results.set(records::RTL_BIGMATCHKEY) == kf::Ok && app.Results.next() == kf::Ok)
        first = app.Results.rec.BIGMATCH;
    if (app.Results.set(records::RTL_BIGMATCHKEY) == kf::Ok && app.Results.previous() == kf::Ok)
        last = app.Results.rec.BIGMATCH;
}

std::string SideEntry::winsText() const { return isWrestler() ? Pictured("n3", wins()) : "   "; }

std::string SideEntry::lossesText() const { return isWrestler() ? Pictured("n3", losses()) : "   "; }

bool SideReads::fail(const kf::FileBase& file)
{
    if (!failed_) {
        core::ShowRetrievalError(app_, file.label());
    }
    failed_ = true;
    return false;
}

bool SideReads::slot(std::string_view cls, int match, int side)
{
    if (failed_) return false;
    app_.xRef.rec.WTCLASS = cls;
    // Match and side are narrowed to bytes, so they have to fit one; the three key fields must be
    // set before the get.
    app_.xRef.rec.MCH = kf::Byte(match);
    app_.xRef.rec.TOPBOTTOM = kf::Byte(side);
    return app_.xRef.get(records::X_XCOMBO) == kf::Ok || fail(app_.xRef);
}

SideEntry SideReads::entry(kf::Long slot)
{
    using namespace records::SlotWrestler;
    SideEntry e;
    // Marker values are sorted out first; another value is the wrestler's record position for
    // getAt.
    switch (slot) {
    case ByeMarker:
        e.kind = SideEntry::Kind::Bye;
        e.name = records::ByeName;
        return e;
    case SlotForfeit:
        e.kind = SideEntry::Kind::Forfeit;
        e.name = ForfeitName;
        return e;
    case SlotNotFilled:
        e.kind = SideEntry::Kind::NotFilled;
        e.name = "Not available yet";
        return e;
    default: break;
    }
    e.kind = SideEntry::Kind::Wrestler;
    // After an earlier failure the entry comes back as a wrestler with an empty name, so callers
    // test failed().
    if (failed_) return e;
    if (app_.wrestlers.getAt(slot) != kf::Ok) {
        fail(app_.wrestlers);
        return e;
    }
    const records::WrestlerLayout& w = app_.wrestlers.rec;
    e.name = w.NAME.str();
    e.year = w.YEAR.str();
    e.winsBroughtIn = w.WINLOSE(1, 1);
    e.winsHere = w.WINLOSE(1, 2);
    e.lossesBroughtIn = w.WINLOSE(2, 1);
    e.lossesHere = w.WINLOSE(2, 2);
    if (w.TEAM.blank()) return e;
    app_.Team.rec.ABBRV = w.TEAM.view();
    // An abbreviation without a team leaves the team name blank; another error ends the list.
    const int found = app_.Team.get(records::TM_TMABBRVKEY);
    if (found == kf::Ok)
        e.team = app_.Team.rec.NAME.str();
    else if (found != kf::NotFound)
        fail(app_.Team);
    return e;
}

}  // namespace printing
