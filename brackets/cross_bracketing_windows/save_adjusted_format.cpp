/*
 * Adds a copy of a weight class's catalogue format, with adjusted loser destinations, under a name
 * the user types. SaveAdjustedFormat borrows the Weights buffer to work out the new LA, moves that
 * into the Formats buffer filled by readCatalogueFormat, and puts the class back at the end.
 * Everything but LA thus comes from the catalogue record. SaveFormatAs takes the format from the
 * Formats buffer, which must be filled before the call.
 */
#include "brackets/cross_bracketing_windows/save_adjusted_format.h"

#include "core/app/standard_messages.h"
#include "core/browse/handshake.h"
#include "core/formats/validate_format.h"
#include "text/utf8.h"
#include "ui/window.h"

namespace brackets {

namespace {

constexpr std::size_t NameLength = 27;  // after the 3-character prefix, in 30

enum : ui::Id { kPrefix = 1, kName, kOk, kSaveFormatCancel };

const ui::WindowSpec kSaveFormatWindow{
    .caption = "Save Format ...",
    .controls = {
        ui::prompt(0, "Format Name:"),
        ui::string(kPrefix, "", "s3"),
        ui::entry(kName, "", "s27").tip("name of the adjusted format"),
        ui::button(kOk, "OK").defaultButton(),
        ui::button(kSaveFormatCancel, "Cancel"),
    }};

void notice(core::App& app, const std::string& text)
{
    app.rt.beep();
    app.rt.message("N O T I C E", text, ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

// The catalogue's record of the weight class's format, in the Formats buffer. A custom format
// removed since (the catalogue reinstalled) must not let another format be saved in its place.
bool readCatalogueFormat(core::App& app)
{
    const kf::Str<30> name = app.Weights.rec.FORMATNAME;
    app.Formats.clearBuffer();
    app.Formats.rec.NAME = name;
    const int code = app.Formats.get(records::RND_FORMATKEY);
    if (code == kf::Ok) return true;
    // A missing record gets its own notice; other failures are reported as a failed read.
    if (code == kf::NotFound) {
        notice(app, "The format " + name.str() + " is no longer in the format catalogue.|The adjusted format cannot be saved.");
        return false;
    }
    core::ShowRetrievalError(app, app.Formats.label());
    return false;
}

bool sound(core::App& app, const records::FormatLayout& format)
{
    const std::vector<std::string> faults = core::ValidateFormat(format);
    if (faults.empty()) return true;
    notice(app, "The adjusted format cannot be used:|" + faults.front());
    return false;
}

}  // namespace

ProposedFormatName ProposeAdjustedFormatName(std::string_view formatName)
{
    const std::string_view prefix = text::prefix(formatName, 3);
    // The rest starts where the prefix ended, so 16:Double gives 16: and Double(adj). The suffix
    // stays whole for a rest of up to 22 characters, as 22 + 5 = 27; a longer one loses the end of
    // it.
    const std::string rest = kf::Str<30>(formatName.substr(prefix.size())).str() + "(adj)";
    return {std::string(prefix), std::string(text::prefix(rest, NameLength))};
}

void SaveAdjustedFormat(core::App& app, const LoserDropTable& table)
{
    // Put back on every path below, including a refusal or a cancelled window.
    const records::Weights kept = app.Weights.rec;
    ApplyLoserDestinations(table, app.Weights.rec);
    if (readCatalogueFormat(app)) {
        app.Formats.rec.LA = app.Weights.rec.LA;
        if (sound(app, app.Formats.rec)) {
            const ProposedFormatName proposed = ProposeAdjustedFormatName(app.Formats.rec.NAME.view());
            SaveFormatAs(app, proposed.prefix, proposed.name);
        }
    }
    app.Weights.rec = kept;
}

void SaveFormatAs(core::App& app, const std::string& prefix, const std::string& name)
{
    core::Handshake call(app);
    // Each attempt starts again from this copy, so a retry does not depend on what a failed add
    // left in the buffer.
    const records::FormatLayout format = app.Formats.rec;
    ui::Window w(app.rt, kSaveFormatWindow);
    w.open();
    w.setValue(kPrefix, prefix);
    w.setValue(kName, std::string(text::prefix(name, NameLength)));
    w.select(kName);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        // OK only has the fields accepted; the name is read and saved when the Completed event
        // arrives.
        if (e.accepted(kOk)) {
            w.acceptAll();
        } else if (e.is(ui::EventKind::Completed)) {
            const kf::Str<NameLength> typed(w.valueText(kName));
            // Tested without the prefix, which would otherwise make an empty name look filled.
            if (typed.blank()) {
                notice(app, "Type a name for the format after " + prefix);
                w.select(kName);
                continue;
            }
            app.Formats.rec = format;
            app.Formats.rec.NAME = prefix + typed.str();
            if (app.Formats.add() == kf::Ok) {
                app.rt.message("Saved Format", "Saved: " + app.Formats.rec.NAME.str(), ui::Icon::Exclamation, ui::Ok, ui::Ok);
                call.response = core::RequestCompleted;
                break;
            }
            // Copied before SaveFileError runs, so the test for a duplicate key sees the code of
            // the add itself.
            const kf::Error error = app.session.error();
            core::SaveFileError(app);
            if (error.code == kf::DupKey)
                core::ShowStandardMessageFor(app, 24, "RND:FormatKey");
            else
                core::ShowStandardMessagePlain(app, 14);
            w.select(kName);
        } else if (e.accepted(kSaveFormatCancel) || e.is(ui::EventKind::CloseWindow)) {
            // The response is set only after a successful add, so leaving here does not report
            // completion.
            break;
        }
    }
}

}  // namespace brackets
