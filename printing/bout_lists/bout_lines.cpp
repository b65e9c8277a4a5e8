/*
 * Turns the bout in the Results buffer into text: the top side, the bottom side and a closing
 * empty line. Reads go through the caller's SideReads, so a failure there ends this bout and is
 * passed up as false.
 */
#include "printing/bout_lists/bout_lines.h"

#include "keyedfile/fields.h"

namespace printing {

bool WriteBoutLines(SideReads& reads, core::ListOutput& out)
{
    core::App& app = reads.app();
    const records::Results bout = app.Results.rec;
    std::string boutText = Pictured("n6", bout.BIGMATCH) + " " + Padded(bout.WTCLASS.view(), 5);
    for (int side : {int(records::Side::Top), int(records::Side::Bottom)}) {
        if (!reads.slot(bout.WTCLASS.view(), bout.MCH, side)) return false;
        // The 12 blanks equal the top line's bout text: 6 for the number, 1 blank, 5 for the
        // class.
        if (side == records::Side::Bottom) boutText = std::string(12, ' ');
        const SideEntry e = reads.entry(app.xRef.rec.WRSNUM);
        if (reads.failed()) return false;
        if (out.commaForm()) {
            out.fields({boutText, e.name, e.team, e.year, e.winsText(), e.lossesText()});
        } else {
            const char* separator = records::IsByeName(e.name) ? "  " : ", ";
            out.line(boutText + " " + e.name + separator + e.team + " " + e.year + " " + e.winsText() + "-" +
                     e.lossesText());
        }
    }
    out.line("");
    return true;
}

}  // namespace printing
