// Message boxes, file and folder dialogs, sounds and pop-up menus: what a procedure asks of
// the runtime besides its own windows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ui {

// Message-box buttons, as values that can be or-ed into a set and are returned when pressed.
enum Button : int {
    NoButton = 0,
    Ok = 1,
    Yes = 2,
    No = 4,
    Abort = 8,
    Retry = 16,
    Ignore = 32,
    Cancel = 64,
};
using Buttons = int;
std::string buttonName(Button b);

enum class Icon { None, Exclamation, Question, Information, Hand };

// text uses "|" as its line break.
struct MessageBox {
    std::string caption;
    std::string text;
    Icon icon = Icon::Exclamation;
    Buttons buttons = Ok;
    Button defaultButton = Ok;
};
// The lines of a message text ("a|b" -> "a\nb").
std::string messageLines(const std::string& text);

enum class Sound { Beep, Exclamation, Asterisk, Question, Hand };

// filter: "description|pattern" pairs, "Text File|*.txt|All Files|*.*"; a pattern may list
// several masks separated by ";".
struct FileDialog {
    std::string title{};
    std::string filter{};
    std::filesystem::path folder{};  // where it starts
    std::string name{};              // the name it proposes
    bool save = false;             // a save dialog (else an open dialog)
};
struct FilterPair {
    std::string description;
    std::vector<std::string> masks;
};
std::vector<FilterPair> filterPairs(const std::string& filter);

// The printer the output goes to; the print layer prints on it. The PDF file printer, which
// every machine has, writes a PDF file instead.
struct PrinterSettings {
    std::string printerName{};        // blank: the system's default printer
    int copies = 1;
    std::filesystem::path pdfFile{};  // not empty: the PDF file printer, writing this file
    friend bool operator==(const PrinterSettings&, const PrinterSettings&) = default;
};

struct FolderDialog {
    std::string title{};
    std::filesystem::path folder{};
};

// A pop-up menu from "|"-separated items: "-" alone is a separator, a leading "~" greys an
// item, a leading "+" marks it checked, a leading "-" makes it an unchecked mark item.
// Choices are numbered 1, 2, ... over the items, not counting separators.
struct PopupItem {
    std::string text;
    bool separator = false;
    bool greyed = false;
    bool checked = false;
};
std::vector<PopupItem> popupItems(const std::string& menuText);

}  // namespace ui
