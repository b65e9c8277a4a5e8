/*
 * Builds windows as plain data: a factory makes a spec by value, fills in what its parameters give
 * and leaves the rest at the struct's defaults. Nothing is checked here, so ids, ranges and
 * nesting are stored as the caller gives them. Containers take their children as a finished vector
 * and move it in, so a window is written from the inside out, as nested calls. Setters such as tip
 * or value can be chained on the result before it goes into a list.
 */
#include "ui/window_spec.h"

namespace ui {

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a kind is added. The return after it answers for values outside the enumeration.
std::string controlKindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button: return "button";
    case ControlKind::Prompt: return "prompt";
    case ControlKind::String: return "string";
    case ControlKind::Entry: return "entry";
    case ControlKind::Spin: return "spin";
    case ControlKind::Check: return "check";
    case ControlKind::Option: return "option";
    case ControlKind::Radio: return "radio";
    case ControlKind::DropList: return "drop list";
    case ControlKind::Combo: return "combo";
    case ControlKind::List: return "list";
    case ControlKind::Sheet: return "sheet";
    case ControlKind::Tab: return "tab";
    case ControlKind::Memo: return "memo";
    case ControlKind::Image: return "image";
    case ControlKind::Progress: return "progress";
    case ControlKind::Group: return "group";
    }
    return "control";
}

namespace {
// Common start of the control factories. The text serves as caption or label depending on the
// kind; sheets, lists, images and progress bars pass an empty one.
ControlSpec make(ControlKind kind, Id id, std::string text)
{
    ControlSpec c;
    c.kind = kind;
    c.id = id;
    c.text = std::move(text);
    return c;
}
}  // namespace

ControlSpec button(Id id, std::string text) { return make(ControlKind::Button, id, std::move(text)); }
ControlSpec prompt(Id id, std::string text) { return make(ControlKind::Prompt, id, std::move(text)); }

ControlSpec string(Id id, std::string label, std::string picture)
{
    ControlSpec c = make(ControlKind::String, id, std::move(label));
    c.picture = std::move(picture);
    return c;
}

ControlSpec entry(Id id, std::string label, std::string picture)
{
    ControlSpec c = make(ControlKind::Entry, id, std::move(label));
    c.picture = std::move(picture);
    return c;
}

ControlSpec spin(Id id, std::string label, std::string picture, double low, double high, double step)
{
    ControlSpec c = make(ControlKind::Spin, id, std::move(label));
    c.picture = std::move(picture);
    c.range(low, high, step);
    // The start is the low bound, not zero. A later .value(1) replaces it, but a later .range()
    // would not move it.
    c.initial = Value(low);
    return c;
}

ControlSpec check(Id id, std::string text) { return make(ControlKind::Check, id, std::move(text)); }

ControlSpec option(Id id, std::string text, std::vector<ControlSpec> radios)
{
    ControlSpec c = make(ControlKind::Option, id, std::move(text));
    // Order matters for radios without a value of their own: the option then stores their
    // position, 1 for the first.
    c.children = std::move(radios);
    return c;
}

ControlSpec radio(Id id, std::string text) { return make(ControlKind::Radio, id, std::move(text)); }

ControlSpec radio(Id id, std::string text, double value)
{
    ControlSpec c = make(ControlKind::Radio, id, std::move(text));
    // Being optional, the value can be 0 and still count as given: a first radio with value 0
    // stores 0, without one it stores 1.
    c.radioValue = value;
    return c;
}

ControlSpec dropList(Id id, std::string label, std::vector<std::string> items)
{
    ControlSpec c = make(ControlKind::DropList, id, std::move(label));
    c.itemTexts = std::move(items);
    return c;
}

ControlSpec combo(Id id, std::string label, std::string picture, std::vector<std::string> items)
{
    ControlSpec c = make(ControlKind::Combo, id, std::move(label));
    c.picture = std::move(picture);
    c.itemTexts = std::move(items);
    return c;
}

ControlSpec list(Id id, std::vector<Column> columns)
{
    ControlSpec c = make(ControlKind::List, id, "");
    c.columns = std::move(columns);
    return c;
}

ControlSpec sheet(Id id, std::vector<ControlSpec> tabs)
{
    ControlSpec c = make(ControlKind::Sheet, id, "");
    c.children = std::move(tabs);
    return c;
}

ControlSpec tab(Id id, std::string text, std::vector<ControlSpec> controls)
{
    ControlSpec c = make(ControlKind::Tab, id, std::move(text));
    c.children = std::move(controls);
    return c;
}

ControlSpec memo(Id id, std::string label) { return make(ControlKind::Memo, id, std::move(label)); }

ControlSpec image(Id id, std::string file)
{
    ControlSpec c = make(ControlKind::Image, id, "");
    // The file name travels in the initial value, not in the text.
    c.initial = Value(std::move(file));
    return c;
}

ControlSpec progress(Id id, double low, double high)
{
    ControlSpec c = make(ControlKind::Progress, id, "");
    c.range(low, high);
    c.initial = Value(low);
    return c;
}

ControlSpec group(Id id, std::string text, std::vector<ControlSpec> controls)
{
    ControlSpec c = make(ControlKind::Group, id, std::move(text));
    c.children = std::move(controls);
    return c;
}

MenuSpec menu(Id id, std::string text, std::vector<MenuSpec> items)
{
    MenuSpec m;
    m.id = id;
    m.text = std::move(text);
    m.items = std::move(items);
    return m;
}

// The empty item list is what marks an item, so menu() with no items gives the same result.
MenuSpec item(Id id, std::string text)
{
    MenuSpec m;
    m.id = id;
    m.text = std::move(text);
    return m;
}

}  // namespace ui
