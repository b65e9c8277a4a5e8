// Windows declared as data: a caption, controls with ids and the system's own texts,
// pictures for entries, columns for lists, menus and status-bar zones.
//
//   enum { kName = 1, kKind, kOk, kCancel };
//   const ui::WindowSpec kNewTourneyWindow{
//       .caption = "New Tourney ...",
//       .controls = {
//           ui::entry(kName, "Name:", "s60").tip("tournament name"),
//           ui::option(kKind, "Tourney format", {ui::radio(0, "Team", 0), ui::radio(0, "Open", 1)}),
//           ui::button(kOk, "Ok").defaultButton(),
//           ui::button(kCancel, "Cancel"),
//       }};
//
// Ids are the window's own small positive numbers (a plain enum per window); controls that
// the procedure never touches may keep id 0 and get a private id. Sizes and positions are
// in dialog units (x: a quarter of the average character width, y: an eighth of the line
// height); windows without positions are laid out by the backend.
#pragma once

#include "ui/keys.h"
#include "ui/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

using Id = int;

struct Color {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Color&, const Color&) = default;
};
namespace colors {
inline constexpr Color Black{0, 0, 0};
inline constexpr Color Red{255, 0, 0};
inline constexpr Color Green{0, 128, 0};
inline constexpr Color Blue{0, 0, 255};
inline constexpr Color Gray{128, 128, 128};
inline constexpr Color White{255, 255, 255};
}  // namespace colors

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class Align { Left, Center, Right };

// A list column: title (empty for lists without headings), width in dialog units (0: as
// wide as the picture), the picture its cells are shown with, alignment, text colour.
struct Column {
    std::string title{};
    int width = 0;
    std::string picture{};
    Align align = Align::Left;
    std::optional<Color> color{};
};
inline Column column(std::string title, int width, std::string picture, Align align = Align::Left,
                     std::optional<Color> color = std::nullopt)
{
    return {std::move(title), width, std::move(picture), align, color};
}

// One row of a list: its cells in column order (formatted by the column pictures).
struct Row {
    std::vector<Value> cells{};
    std::optional<Color> color{};  // the whole row's text colour
    friend bool operator==(const Row&, const Row&) = default;
};

enum class ControlKind {
    Button,
    Prompt,    // literal text
    String,    // a value shown through a picture, with an optional label
    Entry,     // typed value checked against its picture
    Spin,      // number in a range with a step
    Check,     // value 1 or 0
    Option,    // radio group: its value is the chosen radio's value, or its position 1, 2, ...
    Radio,
    DropList,  // choose one of its items
    Combo,     // type or choose one of its items
    List,      // rows in columns
    Sheet,     // tabs; its value is the position of the shown tab
    Tab,
    Memo,      // free text over several lines
    Image,     // a picture file; blank when the file is missing
    Progress,  // a bar from low to high
    Group,     // a box around other controls
};
std::string controlKindName(ControlKind kind);

struct ControlSpec {
    ControlKind kind = ControlKind::Prompt;
    Id id = 0;
    std::string text{};     // caption of buttons, prompts, checks, radios, tabs, groups; label of value controls
    std::string picture{};  // entries, strings, spins, combos
    std::string tooltip{};
    Value initial{};        // starting value (an image's file name)
    std::optional<double> radioValue{};  // a radio's own value; without one the option stores positions
    double low = 0, high = 0, step = 1;  // spin and progress ranges
    bool clamps = false;                 // spin: out-of-range typing is set to the bound instead of refused
    std::vector<Column> columns{};         // lists
    int visibleLines = 8;                // lists: rows shown
    bool isPageLoaded = false;           // lists: the procedure feeds one page and handles the Scroll events
    bool headings = true;                // lists: show column titles
    std::vector<std::string> itemTexts{};  // drop lists and combos
    std::vector<Key> alerts{};
    bool isDefault = false;  // the button that Enter presses
    bool isBold = false;
    bool startsHidden = false;
    bool startsDisabled = false;
    std::optional<Color> textColor{};
    std::string fontName{};
    int fontSize = 0;
    std::string iconName{};  // buttons: "up", "down", "left", "right" or a file
    std::optional<Rect> place{};
    std::vector<ControlSpec> children{};  // radios of an option, tabs of a sheet, controls of a tab or group

    ControlSpec& tip(std::string t) { tooltip = std::move(t); return *this; }
    ControlSpec& value(Value v) { initial = std::move(v); return *this; }
    ControlSpec& defaultButton() { isDefault = true; return *this; }
    ControlSpec& bold() { isBold = true; return *this; }
    ControlSpec& hidden() { startsHidden = true; return *this; }
    ControlSpec& disabled() { startsDisabled = true; return *this; }
    ControlSpec& color(Color c) { textColor = c; return *this; }
    ControlSpec& font(std::string name, int size = 0) { fontName = std::move(name); fontSize = size; return *this; }
    ControlSpec& icon(std::string name) { iconName = std::move(name); return *this; }
    ControlSpec& at(int x, int y, int width = 0, int height = 0) { place = Rect{x, y, width, height}; return *this; }
    ControlSpec& alert(std::vector<Key> keys) { alerts.insert(alerts.end(), keys.begin(), keys.end()); return *this; }
    ControlSpec& lines(int n) { visibleLines = n; return *this; }
    ControlSpec& pageLoaded() { isPageLoaded = true; return *this; }
    ControlSpec& noHeadings() { headings = false; return *this; }
    ControlSpec& range(double lo, double hi, double by = 1) { low = lo; high = hi; step = by; return *this; }
    ControlSpec& clampToRange() { clamps = true; return *this; }
    ControlSpec& items(std::vector<std::string> texts) { itemTexts = std::move(texts); return *this; }
};

ControlSpec button(Id id, std::string text);
ControlSpec prompt(Id id, std::string text);
ControlSpec string(Id id, std::string label, std::string picture);
ControlSpec entry(Id id, std::string label, std::string picture);
ControlSpec spin(Id id, std::string label, std::string picture, double low, double high, double step = 1);
ControlSpec check(Id id, std::string text);
ControlSpec option(Id id, std::string text, std::vector<ControlSpec> radios);
ControlSpec radio(Id id, std::string text);  // stores its position
ControlSpec radio(Id id, std::string text, double value);
ControlSpec dropList(Id id, std::string label, std::vector<std::string> items = {});
ControlSpec combo(Id id, std::string label, std::string picture, std::vector<std::string> items = {});
ControlSpec list(Id id, std::vector<Column> columns);
ControlSpec sheet(Id id, std::vector<ControlSpec> tabs);
ControlSpec tab(Id id, std::string text, std::vector<ControlSpec> controls);
ControlSpec memo(Id id, std::string label);
ControlSpec image(Id id, std::string file = "");
ControlSpec progress(Id id, double low = 0, double high = 100);
ControlSpec group(Id id, std::string text, std::vector<ControlSpec> controls);

// A menu of the menu bar, a submenu or an item. "&" marks the accelerator letter.
struct MenuSpec {
    Id id = 0;
    std::string text{};
    std::string tooltip{};  // shown in status zone 1 while the item is highlighted
    Key shortcut = Key::None;
    bool separatorBefore = false;
    bool isCheckable = false;  // shows a mark (setChecked)
    std::vector<MenuSpec> items{};  // empty for an item

    MenuSpec& tip(std::string t) { tooltip = std::move(t); return *this; }
    MenuSpec& key(Key k) { shortcut = k; return *this; }
    MenuSpec& separated() { separatorBefore = true; return *this; }
    MenuSpec& checkable() { isCheckable = true; return *this; }
};
MenuSpec menu(Id id, std::string text, std::vector<MenuSpec> items);
MenuSpec item(Id id, std::string text);

// A window's size is that of the area its controls are placed in; the menu bar and the
// status zones come on top.
struct Size {
    int width = 0, height = 0;  // dialog units
    friend bool operator==(const Size&, const Size&) = default;
};

// How a window is dressed on the desktop. A splash has no title bar; a notice is a small
// tool window with a title and a close box only; neither can be minimised or maximised.
enum class WindowLook { Dialog, Splash, Notice };

struct WindowSpec {
    std::string caption{};
    std::vector<ControlSpec> controls{};  // in screen (tab) order
    std::vector<MenuSpec> menus{};
    std::vector<int> statusZones{};  // widths in dialog units, -1 takes what is left
    int timer = 0;                 // hundredths of a second; 0 = none
    std::optional<Size> size{};
    bool fillScreen = false;  // opens as large as the screen allows, whatever size it asks
    std::vector<Key> alerts{};  // window-wide keys and clicks (MouseLeft anywhere, ...)
    std::string icon{};
    bool frame = false;  // the program's main window; every other window is modal over it
    WindowLook look = WindowLook::Dialog;
};

}  // namespace ui
