/*
 * Turns the stored figures of a wrestler into fixed-width text and supplies the tournament heading
 * and team names for the rosters. The number functions work on the record passed in, while the
 * heading and the team lookup use the shared Misc and Team buffers.
 */
#include "reports/rosters/roster_fields.h"

#include "text/utf8.h"

#include <cstdlib>

namespace reports {

std::string Count3(long n)
{
    // Pads but does not cut: 7 becomes "  7", while 1000 keeps four characters and pushes the rest
    // of a line along.
    std::string s = std::to_string(n);
    return s.size() < 3 ? std::string(3 - s.size(), ' ') + s : s;
}

long SeasonWins(const records::WrestlerLayout& w) { return long(w.WINLOSE(1, 1)) + w.WINLOSE(1, 2); }
long SeasonLosses(const records::WrestlerLayout& w) { return long(w.WINLOSE(2, 1)) + w.WINLOSE(2, 2); }
bool HasBouts(const records::WrestlerLayout& w) { return SeasonWins(w) + SeasonLosses(w) != 0; }

std::string PercentText(const records::WrestlerLayout& w, int decimals)
{
    // Four places stored; rounded half away from zero to the places shown.
    std::int64_t v = w.WINLOSEPCT.scaled();
    // With 666667 stored (66.6667) and two decimals, div is 100, r is 666717 / 100 = 6667 and the
    // text is "  66.67". The arithmetic holds for 0 to 4 decimals.
    std::int64_t div = 1;
    for (int i = decimals; i < 4; ++i) div *= 10;
    const std::int64_t r = (std::llabs(v) + div / 2) / div;
    std::int64_t unit = 1;
    for (int i = 0; i < decimals; ++i) unit *= 10;
    std::string s = std::to_string(r / unit);
    if (decimals > 0) {
        std::string frac = std::to_string(r % unit);
        // The zeros matter: 5.0500 at three decimals leaves a remainder of 50, which must print as
        // "050".
        s += "." + std::string(std::size_t(decimals) - frac.size(), '0') + frac;
    }
    // The sign is added last, and not to a value that rounded to zero, so "-0.00" does not appear.
    if (v < 0 && r != 0) s = "-" + s;
    return s.size() < 7 ? std::string(7 - s.size(), ' ') + s : s;
}

void LayOutTourneyHeading(core::App& app, print::Band<records::ShowBrackets>& header, const HeadingPlaces& places)
{
    const records::Misc& m = app.Misc.rec;
    header.text(places.name, print::bold(print::serif(12)), print::Align::Centre,
                std::string(text::prefix(m.NAME.view(), 60)));
    header.text(places.location, print::serif(12), print::Align::Centre, m.LOCATION.str());
    header.text(places.date, print::serif(12), print::Align::Centre, std::string(text::prefix(m.DATE.view(), 30)));
}

std::string TeamNameOf(core::App& app, std::string_view abbreviation)
{
    if (abbreviation.empty()) return {};
    // The lookup goes through the Team buffer, so a caller that needs its own team record must
    // keep it.
    app.Team.rec.ABBRV = abbreviation;
    // A lookup that finds nothing gives blank, never the team read before.
    if (app.Team.get(records::TM_TMABBRVKEY) != kf::Ok) return {};
    return app.Team.rec.NAME.str();
}

}  // namespace reports
