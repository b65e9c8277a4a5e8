#include "entries/exchange/reading_choice_window.h"

#include "text/fallback_choice.h"
#include "ui/window.h"

#include <string>
#include <vector>

namespace entries {
namespace {

enum : ui::Id { kReadingLines = 1, kReadingOption, kReadingOk, kReadingCancel };

// What each reading is called where the director chooses it: the character set, and the
// computer that saves text in it.
struct ReadingText {
    text::Fallback fallback;
    const char* choice;
};
constexpr ReadingText kReadingTexts[] = {
    {text::Fallback::Utf8, "UTF-8 (any computer)"},
    {text::Fallback::Windows1252, "Windows-1252 (Western, Windows)"},
    {text::Fallback::MacRoman, "Mac OS Roman (Western, Mac)"},
    {text::Fallback::Windows1254, "Windows-1254 (Turkish, Windows)"},
    {text::Fallback::Windows1258, "Windows-1258 (Vietnamese, Windows)"},
};

const char* choiceText(text::Fallback f)
{
    for (const ReadingText& r : kReadingTexts)
        if (r.fallback == f) return r.choice;
    return text::fallbackName(f);
}

constexpr const char* kCaption = "Choose the Character Set";
constexpr const char* kWhy = "The bytes of these files do not tell which character set saved them.";
constexpr const char* kAsk = "Below, what reads differently, in each of them. Choose the one in which the names read right:";
constexpr const char* kFileColumn = "File";
constexpr const char* kLineColumn = "Line";
constexpr const char* kReadingColumn = "Read as";
constexpr const char* kTextColumn = "What reads differently";
constexpr const char* kOptionText = "Read the files as";

// The window for these readings: under each line that reads differently, one row per reading,
// so that the readings of a line stand one above the other, however many are offered, on any
// screen; one radio per reading.
ui::WindowSpec specFor(const ReadingChoice& choice)
{
    std::vector<ui::ControlSpec> radios;
    for (const text::Fallback f : choice.readings) radios.push_back(ui::radio(0, choiceText(f), double(int(f))));
    return {.caption = kCaption,
            .controls = {
                ui::prompt(0, kWhy),
                ui::prompt(0, kAsk),
                ui::list(kReadingLines, {ui::column(kFileColumn, 60, "s65"), ui::column(kLineColumn, 20, "s6", ui::Align::Right),
                                         ui::column(kReadingColumn, 56, "s20"), ui::column(kTextColumn, 330, "s255")})
                    .lines(12),
                ui::option(kReadingOption, kOptionText, std::move(radios)).value(double(int(choice.readings.front()))),
                ui::button(kReadingOk, "Ok").defaultButton(),
                ui::button(kReadingCancel, "Cancel"),
            }};
}

std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// What the director compares: of a line's fields, those that read differently, in each reading.
// Whole lines would be cut on a laptop's screen, and what reads alike only hides what does not.
// A line whose fields do not line up across the readings is shown whole.
std::vector<std::string> differingFields(const std::vector<std::string>& readings)
{
    std::vector<std::vector<std::string>> fields;
    for (const std::string& r : readings) fields.push_back(fieldsOf(r));
    for (const auto& f : fields)
        if (f.size() != fields.front().size()) return readings;
    std::vector<std::string> shown(readings.size());
    for (std::size_t i = 0; i < fields.front().size(); ++i) {
        bool same = true;
        for (const auto& f : fields) same = same && f[i] == fields.front()[i];
        if (same) continue;
        for (std::size_t k = 0; k < fields.size(); ++k) shown[k] += (shown[k].empty() ? "" : ", ") + fields[k][i];
    }
    return shown.front().empty() ? readings : shown;
}

}  // namespace

std::optional<text::Fallback> ChooseFileReading(core::App& app, const ReadingChoice& choice)
{
    if (choice.readings.empty()) return std::nullopt;
    const ui::WindowSpec spec = specFor(choice);
    ui::Window w(app.rt, spec);
    w.open();
    std::vector<ui::Row> rows;
    for (const ReadingChoice::Line& line : choice.lines) {
        const std::vector<std::string> shown = differingFields(line.readings);
        for (std::size_t k = 0; k < shown.size() && k < choice.readings.size(); ++k) {
            // The file and line head their group only.
            ui::Row row{{ui::Value(k == 0 ? line.file.filename().string() : std::string()),
                         ui::Value(k == 0 ? std::to_string(line.number) : std::string()),
                         ui::Value(text::fallbackName(choice.readings[k])), ui::Value(shown[k])}};
            rows.push_back(std::move(row));
        }
    }
    w.setRows(kReadingLines, std::move(rows));
    for (;;) {
        const ui::Event e = w.waitEvent();
        if (e.is(ui::EventKind::OpenWindow)) w.select(kReadingOption);
        if (e.accepted(kReadingCancel) || e.is(ui::EventKind::CloseWindow)) return std::nullopt;
        if (e.accepted(kReadingOk)) return text::Fallback(int(w.number(kReadingOption)));
    }
}

}  // namespace entries
