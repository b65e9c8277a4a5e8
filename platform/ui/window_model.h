// What a window holds and shows at one moment: every control's texts, value and state,
// the menus, the status zones, the focus. Window changes it; the backends draw it and the
// scripted backend keeps copies of it for the tests to read back.
#pragma once

#include "print/document.h"
#include "ui/picture.h"
#include "ui/window_spec.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

// A control named by its id or by its text ("&Ok", "Name:"; the "&" may be left out).
struct Target {
    Target() = default;
    Target(Id i) : id(i) {}
    Target(const char* t) : text(t) {}
    Target(std::string t) : text(std::move(t)) {}
    Id id = 0;
    std::string text;
    std::string describe() const;
};

// How an image control shows a printed page instead of a picture file. The page is shared,
// so a copy of the model (what a test reads back) still holds it after the document is gone.
enum class PageFit {
    Whole,  // the whole page fitted into the control, in its proportions
    Width,  // as wide as the control, with a vertical scroll bar
    Zoom,   // `zoom` times the paper's real size, with both scroll bars
};
struct PageView {
    std::shared_ptr<const print::Page> page;  // null: the control shows its file
    PageFit fit = PageFit::Whole;
    double zoom = 1;
};

struct ControlState {
    ControlKind kind = ControlKind::Prompt;
    Id id = 0;
    Id parent = 0;  // the option, tab, sheet or group it stands in; 0 at the top
    std::string text;
    std::string tooltip;
    Picture picture;
    bool enabled = true;
    bool visible = true;
    Value value;
    std::string shown;  // the value as the control shows it now (typed text until accepted)
    std::optional<double> radioValue;
    // Lists, drop lists and combos.
    std::vector<Column> columns;
    std::vector<Row> rows;
    std::vector<std::string> items;
    int selection = 0;  // 1-based row or item; 0 none
    int visibleLines = 0;
    bool pageLoaded = false;
    bool headings = true;
    int thumb = 0;  // page-loaded lists: 0..100
    bool scrollBar = false;
    // Spins and progress bars.
    double low = 0, high = 0, step = 1;
    bool clamps = false;
    // Looks.
    bool isDefault = false;
    bool bold = false;
    std::optional<Color> color;
    std::string fontName;
    int fontSize = 0;
    std::string iconName;
    std::optional<Rect> place;
    std::vector<Key> alerts;
    bool imageMissing = false;  // images: the file named by value is not there
    PageView pageView;          // images: a printed page shown instead of the file
};

struct MenuState {
    Id id = 0;
    Id parent = 0;
    std::string text;
    std::string tooltip;
    Key shortcut = Key::None;
    bool separatorBefore = false;
    bool isMenu = false;
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
};

class WindowModel {
public:
    WindowModel() = default;
    explicit WindowModel(const WindowSpec& windowSpec);

    std::string caption;
    std::vector<ControlState> controls;  // screen order, parents before their children
    std::vector<MenuState> menus;        // tree order
    std::vector<int> statusZones;
    std::vector<std::string> status;     // one text per zone
    int timer = 0;
    std::optional<Size> size;
    // How high a dialog unit stands on the screen for each unit of its width: 1 where the units
    // are square, more where (as on the desktop) they follow the font, an eighth of a line by a
    // quarter of a character. What must keep its proportions on the screen, a printed page,
    // reckons with it.
    double unitAspect = 1;
    bool fillScreen = false;
    std::vector<Key> alerts;
    std::string icon;
    bool frame = false;
    WindowLook look = WindowLook::Dialog;
    Id focus = 0;

    // Lookups; nullptr when there is no such control or menu item.
    ControlState* find(Id id);
    const ControlState* find(Id id) const;
    MenuState* findMenu(Id id);
    const MenuState* findMenu(Id id) const;
    // Every control the target names (by id, by exact text, then by text without "&").
    std::vector<const ControlState*> matches(const Target& t) const;
    // Menu items by id or by their path of texts "File > Print Setup..." ("&" optional).
    std::vector<const MenuState*> menuMatches(const Target& t) const;

    // Shown and enabled including the state of the option, tab, sheet, group or menu around it.
    bool isShown(Id id) const;
    bool isUsable(Id id) const;
    bool isMenuShown(Id id) const;
    bool isMenuUsable(Id id) const;

    std::vector<Id> childrenOf(Id parent) const;
    // A radio's value as its option stores it: its own value or its position.
    double radioStoredValue(const ControlState& radio) const;
    // The radio whose stored value equals the option's value; nullptr when none does.
    const ControlState* chosenRadio(Id option) const;

    // Cells of a list row as the columns show them (row 1-based).
    std::vector<std::string> rowTexts(Id list, int row) const;
    // The row's cells as one line, " | " between every two, an empty first cell included, so a
    // row with a blank first column never reads like one whose first column holds the text.
    std::string rowLine(Id list, int row) const;
    // The lines of the page an image control shows (print::Page::readLines); none without a page.
    std::vector<std::string> pageLines(Id image) const;
    // The fields acceptAll() visits: usable entries, spins, checks, options, drop lists,
    // combos and memos in screen order.
    std::vector<Id> acceptableFields() const;

    // Readable text of the whole window, for test failures.
    std::string describe() const;

    // Reset what a value control shows to its value.
    void redisplay(ControlState& c) const;
};

// "&Ok" -> "Ok"; "&&" stays a single "&".
std::string withoutAccelerator(std::string_view text);
// A text in double quotes, as messages and transcripts name what was typed or chosen.
std::string inQuotes(const std::string& s);

}  // namespace ui
