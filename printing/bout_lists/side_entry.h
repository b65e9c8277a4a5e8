// What the bout lists, the pairings and the labels read of one side of a bout: the slot, and
// the wrestler, his team's full name, his year and his won-lost counts.
#pragma once

#include "core/app/app.h"

#include <string>
#include <string_view>

namespace printing {

// A number through a display picture ("n6", "n3", ...), in exactly the picture's width.
std::string Pictured(std::string_view picture, long value);
// Text padded with blanks (or cut) to `width` characters.
std::string Padded(std::string_view text, std::size_t width);

// A match that its weight class leaves out of the lists, cards and labels (WT:SKIP; matches
// above 128 have no entry and never are).
bool SkippedMatch(const records::Weights& weight, int match);

// The lowest and highest bout numbers of all matches, queued or not (0 when there is none).
void FirstAndLastBout(core::App& app, int& first, int& last);

struct SideEntry {
    enum class Kind {
        Wrestler,
        Bye,        // the slot holds a bye (0)
        Forfeit,    // a double forfeit sent it on
        NotFilled,  // the bout that feeds it is not decided yet
    };
    Kind kind = Kind::NotFilled;
    std::string name;  // clipped: the wrestler's, or "Bye", "Forfeit", "Not available yet"
    std::string team;  // the team's full name, clipped; blank when no team has the abbreviation
    std::string year;  // clipped
    int winsBroughtIn = 0, lossesBroughtIn = 0;
    int winsHere = 0, lossesHere = 0;  // this tournament's, as last recounted

    bool isWrestler() const { return kind == Kind::Wrestler; }
    int wins() const { return winsBroughtIn + winsHere; }
    int losses() const { return lossesBroughtIn + lossesHere; }
    // Wins and losses in "n3" each; three blanks each for a side without a wrestler.
    std::string winsText() const;
    std::string lossesText() const;
};

// The reads of one list. The first read that fails is reported (message 35 naming its file)
// and every read after it fails too, so the list ends there.
class SideReads {
public:
    explicit SideReads(core::App& app) : app_(app) {}

    // The slot (class, match, side) into the xRef buffer.
    bool slot(std::string_view cls, int match, int side);
    // What a slot value stands for; a wrestler read with his team.
    SideEntry entry(kf::Long slot);

    bool failed() const { return failed_; }
    core::App& app() const { return app_; }

private:
    bool fail(const kf::FileBase& file);

    core::App& app_;
    bool failed_ = false;
};

}  // namespace printing
