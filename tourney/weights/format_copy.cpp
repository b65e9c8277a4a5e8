/*
 * Copies a bracket format between its catalogue record and the weight class that uses it, in both
 * directions. The tables both records inherit go across in one assignment, and the remaining
 * fields are matched by hand, so a field added outside those tables must be added to both copy
 * functions.
 */
#include "tourney/weights/format_copy.h"

#include "core/app/open_data_file.h"
#include "core/formats/validate_format.h"

namespace tourney {

void CopyFormatIntoWeight(const records::FormatLayout& format, records::Weights& weight)
{
    // Assigns only the shared base part; the weight's own fields are untouched.
    static_cast<records::FormatTables&>(weight) = format;
    weight.FORMATNAME = format.NAME.view();
    weight.SIZE = format.SIZE;
    weight.SESSIONS = format.SESSIONS;
    weight.PORTRAIT = std::to_string(format.PORTRAIT);
    weight.LEGAL = format.LEGAL;
}

bool ApplyFormatToWeight(core::App& app)
{
    core::FileUse formats(app, app.Formats, core::FileUse::Directly);
    const long position = app.Weights.rec.FORMATPTR;
    if (app.Formats.getAt(position) != kf::Ok) {
        app.rt.beep();
        app.rt.message("N O T I C E",
                       "The bracket format at position " + std::to_string(position) +
                           " of the format catalogue cannot be read (" + app.session.error().text +
                           ").|The weight class keeps the format it had.",
                       ui::Icon::Exclamation, ui::Ok, ui::Ok);
        return false;
    }
    // Checked before anything is copied, so a refused format cannot leave a half-filled weight
    // class. Only the first fault is shown.
    const std::vector<std::string> faults = core::ValidateFormat(app.Formats.rec);
    if (!faults.empty()) {
        app.rt.beep();
        app.rt.message("N O T I C E",
                       "The bracket format \"" + app.Formats.rec.NAME.str() + "\" cannot be used:|" + faults.front() +
                           "|The weight class keeps the format it had.",
                       ui::Icon::Exclamation, ui::Ok, ui::Ok);
        return false;
    }
    CopyFormatIntoWeight(app.Formats.rec, app.Weights.rec);
    return true;
}

records::FormatLayout FormatOfWeight(const records::Weights& weight)
{
    records::FormatLayout format;
    static_cast<records::FormatTables&>(format) = weight;
    format.NAME = weight.FORMATNAME.view();
    format.SIZE = weight.SIZE;
    format.SESSIONS = weight.SESSIONS;
    // The weight keeps this as text: "0" gives 0, and anything else, blank included, gives 1.
    format.PORTRAIT = weight.PORTRAIT == "0" ? 0 : 1;
    format.LEGAL = weight.LEGAL;
    return format;
}

}  // namespace tourney
