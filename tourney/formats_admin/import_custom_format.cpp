#include "tourney/formats_admin/import_custom_format.h"

#include "core/app/standard_messages.h"
#include "core/formats/validate_format.h"
#include "core/output/output_file_dialogs.h"
#include "text/stored_text.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace tourney {

namespace {

constexpr std::size_t FaultsShown = 5;

void refuseFormat(core::App& app, const std::string& text)
{
    app.rt.message("Error!", text, ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

std::string errorAndFile(core::App& app, const std::filesystem::path& file)
{
    return core::TakeErrorText(app) + "|" + file.string();
}

// The size prefix ("04:") every format's name begins with; what follows it is the name proper.
bool isSizePrefix(std::string_view s)
{
    return s.size() == 3 && std::isdigit(static_cast<unsigned char>(s[0])) &&
           std::isdigit(static_cast<unsigned char>(s[1])) && s[2] == ':';
}

// The name is copied into every weight class built on the format and printed on its lists and
// brackets: a control character in it is refused, as the imports refuse one in every text,
// and it is stored without what shows nothing at its ends; a name of nothing else, or of its
// size prefix and nothing else that shows, is none.
bool formatNamed(core::App& app, kf::Str<30>& name)
{
    const std::filesystem::path& file = app.CustomFormatFileName;
    if (const auto c = text::firstControl(name.view())) {
        refuseFormat(app, "The custom format's name holds a control character (" + text::codePointName(c->c) +
                              ") at character " + std::to_string(c->number) + "|" + file.string());
        return false;
    }
    name = text::storedText(name.view());
    if (!name.blank() && !isSizePrefix(name.view())) return true;
    refuseFormat(app, "The custom format has no name|" + file.string());
    return false;
}

// The format of the custom file, checked before the catalogue is touched; false after a refusal.
bool readCustomFormat(core::App& app, kf::KeyedFile<records::FormatLayout>& custom)
{
    const std::filesystem::path& file = app.CustomFormatFileName;
    custom.setName(file);
    // Only read: a custom file on read-only media imports as well.
    if (custom.open(kf::ReadOnly | kf::DenyWrite) != kf::Ok) {
        refuseFormat(app, errorAndFile(app, file));
        return false;
    }
    if (const int e = custom.getAt(2); e != kf::Ok) {
        refuseFormat(app, e == kf::NotFound ? "No custom format found in|" + file.string() : errorAndFile(app, file));
        return false;
    }
    if (!formatNamed(app, custom.rec.NAME)) return false;
    const std::vector<std::string> faults = core::ValidateFormat(custom.rec);
    if (faults.empty()) return true;
    std::string text = "Format " + custom.rec.NAME.str() + " cannot be used:";
    for (std::size_t i = 0; i < faults.size() && i < FaultsShown; ++i) text += "|" + faults[i];
    if (faults.size() > FaultsShown) text += "|... and " + std::to_string(faults.size() - FaultsShown) + " more";
    refuseFormat(app, text);
    return false;
}

void addToCatalogue(core::App& app, const records::FormatLayout& format)
{
    kf::FileBase& formats = app.Formats;
    if (!kf::Session::exists(formats.name()) && formats.create() != kf::Ok) {
        refuseFormat(app, errorAndFile(app, formats.name()));
        return;
    }
    // Nobody else may use the catalogue during the import.
    if (const int e = formats.open(kf::ReadWrite | kf::DenyAll); e != kf::Ok && e != kf::AlreadyOpen) {
        refuseFormat(app, errorAndFile(app, formats.name()));
        return;
    }
    app.Formats.rec = format;
    if (const int e = formats.add(); e != kf::Ok) {
        // The key compares names without regard to case, so "16:my format" meets "16:My Format".
        refuseFormat(app, e == kf::DupKey ? std::string("Duplicate Format") : core::TakeErrorText(app));
        return;
    }
    if (formats.pack() != kf::Ok) {
        refuseFormat(app, core::TakeErrorText(app) + "|The format was added; the catalogue could not be packed.");
        return;
    }
    // The message shows the whole 30-character field, trailing blanks and all.
    std::string name = format.NAME.str();
    const auto characters = std::count_if(name.begin(), name.end(), [](char c) { return (c & 0xC0) != 0x80; });
    name.append(std::size_t(std::max<std::ptrdiff_t>(0, 30 - characters)), ' ');
    app.rt.message("Record Added", "Added:  " + name, ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

}  // namespace

void ImportCustomFormat(core::App& app)
{
    kf::KeyedFile<records::FormatLayout> custom(app.session, records::CustomFormatFile);
    custom.clearBuffer();
    app.CustomFormatFileName = core::FileDialogInSubfolder(app, "", "Custom|*.CUS|All Files|*.*", "Select Custom File", 0);
    if (app.CustomFormatFileName.empty()) return;
    if (readCustomFormat(app, custom)) addToCatalogue(app, custom.rec);
    custom.close();
    app.Formats.close();
    app.Formats.useCount = 0;
}

}  // namespace tourney
