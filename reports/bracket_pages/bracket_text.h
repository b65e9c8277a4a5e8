// A weight class's bracket as lines of text in an HTML page: wrestler names on dashed lines,
// results under their winners, bout numbers beside them, place labels and the place winners,
// and connectors ("+" where one starts or ends, "|" down its length) between the columns. One
// renderer serves the web site's bracket pages and the HTML bracket file; what differs between
// them is a BracketTextForm.
//
//   xRef, wrestlers and Results open, the class the current Weights record, Misc the tournament:
//   WriteBracketText(app, page, WebPageText);
//
// Every column of the class's layout is written whole (its WT:MAXWIDE columns and the one right
// of them, 30 characters and a separator each): the HTML writer escapes each text after its
// width was counted and carries a long line over several file lines. A slot, wrestler or bout
// that cannot be read is drawn blank. A layout wider or longer than a drawing holds gives a
// line naming the class instead, as the bracket sheets refuse it.
#pragma once

#include "core/app/app.h"
#include "textfile/textfile.h"

#include <functional>
#include <string>
#include <string_view>

namespace reports {

struct BracketTextForm {
    bool webPage;                     // one class per page in the site's frame; else the bracket
                                      // file's class heading and rules around each class
    std::string_view boutJoin;        // between a text and the bout number added to it
    std::string_view boutPicture;     // of a bout number
    bool unusedSessionBouts;          // a bout of a session not used shows its number
    bool connectorsToLastMatch;       // connectors for bouts up to the format's last; else 1 to 249
};

inline constexpr BracketTextForm WebPageText{true, "  Bout: ", "n6", true, true};
inline constexpr BracketTextForm PublishedText{false, "   Bout: ", "n_6", false, false};

// The bracket of the current Weights record, between its opening and closing lines. lineDone
// is told each layout line drawn.
void WriteBracketText(core::App& app, tf::TextFile& page, const BracketTextForm& form,
                      const std::function<void(int line)>& lineDone = {});

// The how-ended abbreviation a bracket page shows under a winner.
std::string BracketPageAbbreviation(int howEnded, std::string_view userAbbreviation);

}  // namespace reports
