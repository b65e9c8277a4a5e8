/*
 * Turns a window's spec into its live state and answers questions about that state. The
 * constructor flattens the nested controls and menus into two plain lists, each parent ahead of
 * its children, and keeps the tree only as parent ids. Lookups scan those lists by id or text, and
 * the shown and usable checks climb the parent ids to the top. What a control displays is a text
 * that redisplay derives from its value, so code that changes a value must call redisplay before
 * reading that text. describe() prints the whole state.
 */
#include "ui/window_model.h"

#include <algorithm>
#include <filesystem>

namespace ui {
namespace {

// Adds the specs depth first: a control is appended, then its children by recursion, then its next
// sibling. nextPrivate is passed by reference so that ids handed out deep in the tree are not
// handed out again higher up.
void addControls(WindowModel& m, const std::vector<ControlSpec>& specs, Id parent, Id& nextPrivate)
{
    for (const ControlSpec& s : specs) {
        ControlState c;
        c.kind = s.kind;
        // A spec without an id gets a private one below zero: the first is -1, the next -2. No
        // stored id is therefore 0, which stays free to mean "no parent" and "no focus".
        c.id = s.id != 0 ? s.id : --nextPrivate;
        c.parent = parent;
        c.text = s.text;
        c.tooltip = s.tooltip;
        c.picture = Picture::parse(s.picture);
        c.enabled = !s.startsDisabled;
        c.visible = !s.startsHidden;
        c.value = s.initial;
        c.radioValue = s.radioValue;
        c.columns = s.columns;
        c.items = s.itemTexts;
        c.visibleLines = s.visibleLines;
        c.pageLoaded = s.isPageLoaded;
        c.headings = s.headings;
        c.low = s.low, c.high = s.high, c.step = s.step;
        c.clamps = s.clamps;
        c.isDefault = s.isDefault;
        c.bold = s.isBold;
        c.color = s.textColor;
        c.fontName = s.fontName;
        c.fontSize = s.fontSize;
        c.iconName = s.iconName;
        c.place = s.place;
        c.alerts = s.alerts;
        switch (c.kind) {
        case ControlKind::Check:
        case ControlKind::Option:
            // chosenRadio and redisplay read these values as numbers, so a value given as text is
            // turned into a number from the start.
            if (!c.value.isNumber()) c.value = Value(c.value.asNumber());
            break;
        case ControlKind::Sheet:
            // A sheet starts at 1 or higher: an initial value that is no number, or is below 1,
            // becomes 1, while 3 stays 3.
            if (!c.value.isNumber() || c.value.number() < 1) c.value = Value(1);
            break;
        case ControlKind::DropList: {
            auto it = std::find(c.items.begin(), c.items.end(), c.value.text());
            // With items A, B, C and the value B, the distance from the beginning is 1 and the
            // selection 2. A text that is not among the items gives 0, and the first of equal
            // items wins. The value itself is kept either way.
            c.selection = it == c.items.end() ? 0 : int(it - c.items.begin()) + 1;
            break;
        }
        case ControlKind::Image:
            // An empty name counts as missing without asking the file system.
            c.imageMissing = c.value.text().empty() || !std::filesystem::exists(c.value.text());
            break;
        default:
            // A field with a numeric picture holds a number from the start, even when its spec
            // gives text.
            if (c.picture.isNumeric() && !c.value.isNumber()) c.value = Value(c.value.asNumber());
            break;
        }
        m.controls.push_back(c);
        m.redisplay(m.controls.back());
        // Adding children can make m.controls reallocate, so no reference into it may be kept
        // across this call. The local copy c still supplies the id, and the option is looked up
        // again by it afterwards.
        addControls(m, s.children, c.id, nextPrivate);
        // An option shows its chosen radio, which exists only now.
        if (c.kind == ControlKind::Option) m.redisplay(*m.find(c.id));
    }
}

// Flattens the menu tree as addControls does the controls, and goes on with the same counter:
// after three controls without ids (-1 to -3) the first menu without one gets -4, so a private id
// never names both a control and a menu.
void addMenus(WindowModel& m, const std::vector<MenuSpec>& specs, Id parent, Id& nextPrivate)
{
    for (const MenuSpec& s : specs) {
        MenuState it;
        it.id = s.id != 0 ? s.id : --nextPrivate;
        it.parent = parent;
        it.text = s.text;
        it.tooltip = s.tooltip;
        it.shortcut = s.shortcut;
        it.separatorBefore = s.separatorBefore;
        // Having items is what makes an entry a menu; an entry with an empty list is an ordinary
        // item.
        it.isMenu = !s.items.empty();
        it.checkable = s.isCheckable;
        m.menus.push_back(it);
        addMenus(m, s.items, it.id, nextPrivate);
    }
}

std::string numberText(double x) { return Value(x).asText(); }

}  // namespace

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Reads left to right and takes "&&" as a pair before looking for a marker, so "&&&File" gives
// "&File". A single "&" at the very end is dropped.
std::string withoutAccelerator(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

// The id wins over the text, as it does in matches() and menuMatches().
std::string Target::describe() const { return id != 0 ? "#" + std::to_string(id) : inQuotes(text); }

WindowModel::WindowModel(const WindowSpec& windowSpec)
    : caption(windowSpec.caption),
      statusZones(windowSpec.statusZones),
      status(windowSpec.statusZones.size()),
      timer(windowSpec.timer),
      size(windowSpec.size),
      fillScreen(windowSpec.fillScreen),
      alerts(windowSpec.alerts),
      icon(windowSpec.icon),
      frame(windowSpec.frame),
      look(windowSpec.look)
{
    // One counter serves both calls, which keeps private ids distinct across controls and menus.
    Id nextPrivate = 0;
    addControls(*this, windowSpec.controls, 0, nextPrivate);
    addMenus(*this, windowSpec.menus, 0, nextPrivate);
}

// Gives the first control with the id. The pointer leads into the controls vector and is no longer
// valid once a control is added. Id 0 finds nothing, since no control is stored under it.
ControlState* WindowModel::find(Id id)
{
    for (ControlState& c : controls)
        if (c.id == id) return &c;
    return nullptr;
}

// The non-const version only searches, so casting const away changes nothing, and the result is
// handed back as const.
const ControlState* WindowModel::find(Id id) const { return const_cast<WindowModel*>(this)->find(id); }

MenuState* WindowModel::findMenu(Id id)
{
    for (MenuState& m : menus)
        if (m.id == id) return &m;
    return nullptr;
}

const MenuState* WindowModel::findMenu(Id id) const { return const_cast<WindowModel*>(this)->findMenu(id); }

// An id settles the question alone and the text is ignored. For a text, an exact match ends the
// search: with both "Ok" and "&Ok" in the window, "Ok" names only the first of them, and the
// looser comparison runs only when nothing matched exactly.
std::vector<const ControlState*> WindowModel::matches(const Target& t) const
{
    std::vector<const ControlState*> found;
    if (t.id != 0) {
        if (const ControlState* c = find(t.id)) found.push_back(c);
        return found;
    }
    for (const ControlState& c : controls)
        if (c.text == t.text) found.push_back(&c);
    if (!found.empty()) return found;
    std::string plain = withoutAccelerator(t.text);
    // Controls without text are skipped, or a target such as "&", which is empty once stripped,
    // would match them all.
    for (const ControlState& c : controls)
        if (!c.text.empty() && withoutAccelerator(c.text) == plain) found.push_back(&c);
    return found;
}

// Finds items whose text fits the last step, then checks their ancestors against the earlier
// steps. The path need not begin at the top: "Export > All Wrestlers" finds the same item as the
// full path, and a single step matches at any depth.
std::vector<const MenuState*> WindowModel::menuMatches(const Target& t) const
{
    std::vector<const MenuState*> found;
    if (t.id != 0) {
        if (const MenuState* m = findMenu(t.id)) found.push_back(m);
        return found;
    }
    // Split "File > Export > All Wrestlers" into its steps; each step names a child of the last.
    std::vector<std::string> steps;
    std::string rest = t.text;
    for (size_t at; (at = rest.find(" > ")) != std::string::npos; rest = rest.substr(at + 3))
        steps.push_back(rest.substr(0, at));
    steps.push_back(rest);

    // A menu text may carry its shortcut after blanks or a tab ("&Brackets     F5").
    auto label = [](const std::string& text) {
        std::string plain = withoutAccelerator(text);
        // find gives npos, the largest size_t, when there is no match, so min picks whichever cut
        // comes first and stays npos only when neither is there. "&Brackets     F5" becomes
        // "Brackets".
        size_t cut = std::min(plain.find('\t'), plain.find("  "));
        if (cut != std::string::npos) plain.erase(cut);
        return plain;
    };
    auto sameText = [&](const std::string& a, const std::string& b) { return a == b || label(a) == label(b); };
    for (const MenuState& m : menus) {
        if (!sameText(m.text, steps.back())) continue;
        // Walk up the parents, matching the earlier steps in order from the end.
        const MenuState* cur = &m;
        bool ok = true;
        // Starts at the step before the last; with a single step i is -1 and the loop is skipped,
        // which is why the size is made an int before subtracting.
        for (int i = int(steps.size()) - 2; i >= 0 && ok; --i) {
            // A top-level item has parent 0, which finds nothing, so a path with more steps than
            // the item has ancestors fails here. cur may then become null, but ok is false and the
            // loop ends before using it.
            const MenuState* up = findMenu(cur->parent);
            if (up && !sameText(up->text, steps[size_t(i)])) up = nullptr;
            if (!up) ok = false;
            cur = up;
        }
        if (ok) found.push_back(&m);
    }
    return found;
}

namespace {

// A control or menu item counts as shown (usable) only when it and everything around it is.
template <class State, class Find>
bool upTheChain(Find find, Id id, bool enabledToo)
{
    // An unknown id is neither shown nor usable: the loop does not run and the final test gives
    // false. Only the visible and enabled flags are asked; which tab a sheet has chosen plays no
    // part.
    const State* first = find(id);
    for (const State* s = first; s; s = s->parent != 0 ? find(s->parent) : nullptr)
        if (!s->visible || (enabledToo && !s->enabled)) return false;
    return first != nullptr;
}

}  // namespace

bool WindowModel::isShown(Id id) const
{
    return upTheChain<ControlState>([this](Id i) { return find(i); }, id, false);
}

bool WindowModel::isUsable(Id id) const
{
    return upTheChain<ControlState>([this](Id i) { return find(i); }, id, true);
}

bool WindowModel::isMenuShown(Id id) const
{
    return upTheChain<MenuState>([this](Id i) { return findMenu(i); }, id, false);
}

bool WindowModel::isMenuUsable(Id id) const
{
    return upTheChain<MenuState>([this](Id i) { return findMenu(i); }, id, true);
}

// Direct children only, in screen order; parent 0 gives the controls at the top level.
std::vector<Id> WindowModel::childrenOf(Id parent) const
{
    std::vector<Id> ids;
    for (const ControlState& c : controls)
        if (c.parent == parent) ids.push_back(c.id);
    return ids;
}

double WindowModel::radioStoredValue(const ControlState& radio) const
{
    // Tests whether a value was given, not whether it is nonzero, so a radio with its own value 0
    // stores 0.
    if (radio.radioValue) return *radio.radioValue;
    // Positions count from 1 among the radios with the same parent, including those with a value
    // of their own: for radios with no value, 10 and no value, the stored values are 1, 10 and 3.
    // Inserting a radio shifts the values of the later ones that go by position.
    int position = 0;
    for (const ControlState& c : controls) {
        if (c.parent != radio.parent || c.kind != ControlKind::Radio) continue;
        ++position;
        if (c.id == radio.id) break;
    }
    return position;
}

// Compares the numbers exactly and takes the first radio that fits. Only direct children of the
// option count. An option at 0 has no chosen radio when its radios go by position, as those start
// at 1.
const ControlState* WindowModel::chosenRadio(Id option) const
{
    const ControlState* o = find(option);
    if (!o) return nullptr;
    for (const ControlState& c : controls)
        if (c.parent == option && c.kind == ControlKind::Radio && radioStoredValue(c) == o->value.asNumber())
            return &c;
    return nullptr;
}

// An unknown list or a row outside 1 to the row count gives no texts. Cells beyond the last column
// are shown with a default picture rather than dropped.
std::vector<std::string> WindowModel::rowTexts(Id list, int row) const
{
    std::vector<std::string> texts;
    const ControlState* c = find(list);
    if (!c || row < 1 || row > int(c->rows.size())) return texts;
    const Row& r = c->rows[size_t(row - 1)];
    for (size_t i = 0; i < r.cells.size(); ++i) {
        Picture p = i < c->columns.size() ? Picture::parse(c->columns[i].picture) : Picture();
        texts.push_back(p.show(r.cells[i]));
    }
    return texts;
}

std::string WindowModel::rowLine(Id list, int row) const
{
    std::string line;
    const std::vector<std::string> texts = rowTexts(list, row);
    // The separator depends on the cell's index, not on whether the line is still empty: the cells
    // "" and "Lee" give " | Lee".
    for (size_t i = 0; i < texts.size(); ++i) line += (i ? " | " : "") + texts[i];
    return line;
}

std::vector<std::string> WindowModel::pageLines(Id image) const
{
    const ControlState* c = find(image);
    if (!c || !c->pageView.page) return {};
    return c->pageView.page->readLines();
}

std::vector<Id> WindowModel::acceptableFields() const
{
    std::vector<Id> ids;
    for (const ControlState& c : controls) {
        switch (c.kind) {
        case ControlKind::Entry:
        case ControlKind::Spin:
        case ControlKind::Check:
        case ControlKind::Option:
        case ControlKind::DropList:
        case ControlKind::Combo:
        case ControlKind::Memo:
            // isUsable looks at the surroundings too, so an enabled field inside a hidden group is
            // left out.
            if (isUsable(c.id)) ids.push_back(c.id);
            break;
        default:
            break;
        }
    }
    return ids;
}

// Overwrites c.shown from c.value, so any typed text held there is lost. For an option the result
// depends on its radios, which must already be in the model. Kinds that show no value end up with
// an empty text.
void WindowModel::redisplay(ControlState& c) const
{
    switch (c.kind) {
    case ControlKind::String:
    case ControlKind::Entry:
    case ControlKind::Spin:
    case ControlKind::Combo:
        c.shown = c.picture.show(c.value);
        break;
    case ControlKind::Option: {
        const ControlState* r = chosenRadio(c.id);
        // This is the radio's text as stored, "&" included; it is empty when no radio fits the
        // value.
        c.shown = r ? r->text : "";
        break;
    }
    case ControlKind::Check:
    case ControlKind::Progress:
    case ControlKind::Sheet:
        c.shown = numberText(c.value.asNumber());
        break;
    case ControlKind::DropList:
    case ControlKind::Memo:
    case ControlKind::Image:
        c.shown = c.value.asText();
        break;
    default:
        c.shown.clear();
        break;
    }
}

// Writes the caption line, then controls, menus and filled status zones, one per line. The
// indentation shows the nesting, and states such as hidden or disabled are the item's own, not
// those of what surrounds it.
std::string WindowModel::describe() const
{
    std::string out = "window " + inQuotes(caption);
    if (timer) out += ", timer " + std::to_string(timer);
    if (focus != 0) {
        const ControlState* f = find(focus);
        out += ", focus on " + (f && !f->text.empty() ? inQuotes(f->text) : "#" + std::to_string(focus));
    }
    out += "\n";
    for (const ControlState& c : controls) {
        // Depth is 1 plus the number of ancestors, at two blanks each: a control at the top is
        // indented by 2 and its child by 4.
        int depth = 1;
        for (const ControlState* p = c.parent ? find(c.parent) : nullptr; p; p = p->parent ? find(p->parent) : nullptr)
            ++depth;
        std::string line(size_t(depth) * 2, ' ');
        line += controlKindName(c.kind);
        // Private ids are below zero and are left out.
        if (c.id > 0) line += " #" + std::to_string(c.id);
        if (!c.text.empty()) line += " " + inQuotes(c.text);
        if (!c.picture.source().empty()) line += " @" + c.picture.source();
        if (!c.picture.isValid()) line += " (bad picture)";
        switch (c.kind) {
        case ControlKind::List:
            line += ": " + std::to_string(c.rows.size()) + " rows, selected " + std::to_string(c.selection) +
                    ", " + std::to_string(c.visibleLines) + " lines";
            if (c.pageLoaded) line += ", thumb " + std::to_string(c.thumb) + (c.scrollBar ? "" : " (no scroll bar)");
            break;
        case ControlKind::DropList:
        case ControlKind::Combo:
            line += " = " + inQuotes(c.shown) + " of " + std::to_string(c.items.size()) + " items";
            break;
        case ControlKind::Radio:
            line += " (" + numberText(radioStoredValue(c)) + ")";
            break;
        case ControlKind::Spin:
            line += " = " + inQuotes(c.shown) + " in " + numberText(c.low) + ".." + numberText(c.high);
            break;
        case ControlKind::Image:
            if (c.pageView.page) {
                std::vector<std::string> lines = pageLines(c.id);
                line += " = page " + inQuotes(lines.empty() ? "" : lines.front()) + " (" +
                        std::to_string(lines.size()) + " lines)";
            } else {
                line += " = " + inQuotes(c.shown) + (c.imageMissing ? " (blank)" : "");
            }
            break;
        case ControlKind::Button:
        case ControlKind::Prompt:
        case ControlKind::Group:
        case ControlKind::Tab:
            break;
        default:
            line += " = " + inQuotes(c.shown);
            break;
        }
        if (!c.visible) line += " [hidden]";
        if (!c.enabled) line += " [disabled]";
        out += line + "\n";
        if (c.kind == ControlKind::List) {
            // Rows count from 1 to match the selection, so a selection of 0 marks none. Under a
            // list at depth 1 each row gets six blanks, then "> " if selected or two more blanks.
            for (int r = 1; r <= int(c.rows.size()); ++r) {
                out += std::string(size_t(depth) * 2 + 4, ' ') + (r == c.selection ? "> " : "  ") +
                       std::to_string(r) + ": " + rowLine(c.id, r) + "\n";
            }
        }
    }
    for (const MenuState& m : menus) {
        int depth = 1;
        for (const MenuState* p = m.parent ? findMenu(m.parent) : nullptr; p; p = p->parent ? findMenu(p->parent) : nullptr)
            ++depth;
        std::string line = std::string(size_t(depth) * 2, ' ') + (m.isMenu ? "menu " : "item ") + inQuotes(m.text);
        if (m.checked) line += " [checked]";
        if (!m.visible) line += " [hidden]";
        if (!m.enabled) line += " [disabled]";
        out += line + "\n";
    }
    // Empty zones are skipped but the others keep their numbers: when only the third has text, it
    // prints as status 3.
    for (size_t z = 0; z < status.size(); ++z)
        if (!status[z].empty()) out += "  status " + std::to_string(z + 1) + ": " + inQuotes(status[z]) + "\n";
    return out;
}

}  // namespace ui
