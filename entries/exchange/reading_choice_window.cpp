#include "entries/exchange/reading_choice_window.h"

#include "text/fallback_choice.h"
#include "ui/window.h"

#include <string>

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
constexpr const char* kWhy = "These files are not UTF-8, and their bytes do not tell which character set saved them.";
constexpr const char* kAsk = "The lines below read differently in each. Choose the one in which the names read right:";
constexpr const char* kFileColumn = "File";
constexpr const char* kLineColumn = "Line";
constexpr const char* kOptionText = "Read the files as";

// The window for these readings: one column, and one radio, per reading.
ui::WindowSpec specFor(const ReadingChoice& choice)
{
    std::vector<ui::Column> columns{ui::column(kFileColumn, 60, "s65"), ui::column(kLineColumn, 20, "n5", ui::Align::Right)};
    std::vector<ui::ControlSpec> radios;
    for (const text::Fallback f : choice.readings) {
        columns.push_back(ui::column(text::fallbackName(f), 120, "s255"));
        radios.push_back(ui::radio(0, choiceText(f), double(int(f))));
    }
    return {.caption = kCaption,
            .controls = {
                ui::prompt(0, kWhy),
                ui::prompt(0, kAsk),
                ui::list(kReadingLines, std::move(columns)).lines(10),
                ui::option(kReadingOption, kOptionText, std::move(radios)).value(double(int(choice.readings.front()))),
                ui::button(kReadingOk, "Ok").defaultButton(),
                ui::button(kReadingCancel, "Cancel"),
            }};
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
        ui::Row row{{ui::Value(line.file.filename().string()), ui::Value(double(line.number))}};
        for (const std::string& reading : line.readings) row.cells.push_back(ui::Value(reading));
        rows.push_back(std::move(row));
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
