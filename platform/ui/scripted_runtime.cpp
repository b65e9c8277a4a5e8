/*
 * Plays the user from answers a test prepared, with no screen. Scripts for windows are kept by
 * caption, those for message boxes and dialogs by caption or title. When a window waits, its
 * ScriptedPeer takes the action at the front of the script, checks that a user could do it and
 * turns it into Input records for the window. Used actions are popped, so leftovers can name what
 * was not played. Wait actions move the clock through passTime, which also fires the tickers. An
 * answer that is missing or impossible ends in fail, which throws ScriptFailure.
 */
#include "ui/scripted_runtime.h"

#include "ui/datetime_picture.h"
#include "ui/window.h"

#include <algorithm>

namespace ui {
namespace {

// Tries the texts as written first, then with the accelerator marks taken from both, so a script
// may leave the marks out.
bool sameText(const std::string& a, const std::string& b)
{
    return a == b || withoutAccelerator(a) == withoutAccelerator(b);
}

// The keys that perform sends to a list as ListKey; others go out as a plain Key.
bool isListMove(Key k)
{
    switch (k) {
    case Key::Up:
    case Key::Down:
    case Key::PageUp:
    case Key::PageDown:
    case Key::CtrlPageUp:
    case Key::CtrlPageDown:
        return true;
    default:
        return false;
    }
}

std::string soundName(Sound s)
{
    switch (s) {
    case Sound::Beep: return "beep";
    case Sound::Exclamation: return "exclamation";
    case Sound::Asterisk: return "asterisk";
    case Sound::Question: return "question";
    case Sound::Hand: return "hand";
    }
    // Reached only by a value outside the enumeration.
    return "sound";
}

// Quoted on one line: a memo's line breaks show as \n.
std::string oneLine(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

// Names a control by its kind and text, or without a text by its id, as in "#12". With neither,
// the kind stands alone.
std::string controlName(const ControlState& c)
{
    std::string name = controlKindName(c.kind);
    if (!c.text.empty()) return name + " " + oneLine(c.text);
    if (c.id > 0) return name + " #" + std::to_string(c.id);
    return name;
}

// What a window shows as it closes: every shown control that holds a value, the rows of its
// lists and its status zones. Labels, buttons and radios (their option shows the chosen one)
// hold none.
void addShownValues(std::vector<std::string>& out, const WindowModel& m, const std::string& indent)
{
    for (const ControlState& c : m.controls) {
        if (!m.isShown(c.id)) continue;
        switch (c.kind) {
        case ControlKind::Button:
        case ControlKind::Prompt:
        case ControlKind::Radio:
        case ControlKind::Group:
        case ControlKind::Tab:
            break;
        case ControlKind::List:
            // The heading says "no rows" for an empty list. Rows are numbered from 1, and the
            // selected one is marked with ">".
            out.push_back(indent + controlName(c) + ":" + (c.rows.empty() ? " no rows" : ""));
            for (int r = 1; r <= int(c.rows.size()); ++r)
                out.push_back(indent + (r == c.selection ? "  > " : "    ") + std::to_string(r) + ": " + m.rowLine(c.id, r));
            break;
        case ControlKind::Image:
            if (c.pageView.page) {
                // A page is represented by its first line only, or by an empty text when it has no
                // lines.
                std::vector<std::string> lines = m.pageLines(c.id);
                out.push_back(indent + controlName(c) + " = page " + oneLine(lines.empty() ? "" : lines.front()));
            } else {
                out.push_back(indent + controlName(c) + " = " + oneLine(c.shown) + (c.imageMissing ? " (blank)" : ""));
            }
            break;
        default:
            out.push_back(indent + controlName(c) + " = " + oneLine(c.shown));
            break;
        }
    }
    // Zones are numbered from 1 and empty ones are left out, so the numbers may have gaps.
    for (size_t z = 0; z < m.status.size(); ++z)
        if (!m.status[z].empty()) out.push_back(indent + "status " + std::to_string(z + 1) + " = " + oneLine(m.status[z]));
}

}  // namespace

// ---- WindowScript ---------------------------------------------------------------------

WindowScript& WindowScript::add(Action a)
{
    // The builder methods below all end here. Returning the script itself lets a test chain its
    // actions in the order they are to happen.
    actions_.push_back(std::move(a));
    return *this;
}

WindowScript& WindowScript::type(Target field, std::string text)
{
    return add({.kind = Action::Kind::Type, .target = std::move(field), .text = std::move(text)});
}
// Names the radio directly. The form below names the option and the radio's text, which helps when
// several options have radios with the same text.
WindowScript& WindowScript::choose(Target radio) { return add({.kind = Action::Kind::Choose, .target = std::move(radio)}); }
WindowScript& WindowScript::choose(Target option, std::string radioText)
{
    return add({.kind = Action::Kind::ChooseText, .target = std::move(option), .text = std::move(radioText)});
}
WindowScript& WindowScript::check(Target box, bool on)
{
    return add({.kind = Action::Kind::Check, .target = std::move(box), .number = on ? 1 : 0});
}
WindowScript& WindowScript::press(Target button) { return add({.kind = Action::Kind::Press, .target = std::move(button)}); }
WindowScript& WindowScript::focus(Target control) { return add({.kind = Action::Kind::Focus, .target = std::move(control)}); }
WindowScript& WindowScript::selectRow(Target list, int row)
{
    return add({.kind = Action::Kind::SelectRow, .target = std::move(list), .number = row});
}
WindowScript& WindowScript::doubleClick(Target list, int row)
{
    return add({.kind = Action::Kind::DoubleClick, .target = std::move(list), .number = row});
}
WindowScript& WindowScript::rightClick(Target control, int row)
{
    return add({.kind = Action::Kind::RightClick, .target = std::move(control), .number = row});
}
// Has no target: perform sends the mouse key to control 0, the window itself.
WindowScript& WindowScript::click(Key mouse) { return add({.kind = Action::Kind::Click, .key = mouse}); }
WindowScript& WindowScript::key(Target control, Key k)
{
    return add({.kind = Action::Kind::Key, .target = std::move(control), .key = k});
}
// Without a target the key goes to the control that has the focus when the action is played.
WindowScript& WindowScript::key(Key k) { return add({.kind = Action::Kind::Key, .key = k}); }
WindowScript& WindowScript::typeChar(Target control, char32_t c)
{
    return add({.kind = Action::Kind::Key, .target = std::move(control), .key = Key::Printable, .character = c});
}
// The event kind travels in the number field; describe turns it back into an EventKind.
WindowScript& WindowScript::scroll(Target list, EventKind kind)
{
    return add({.kind = Action::Kind::Scroll, .target = std::move(list), .number = long(kind)});
}
WindowScript& WindowScript::drag(Target list, int thumb)
{
    return add({.kind = Action::Kind::Drag, .target = std::move(list), .number = thumb});
}
WindowScript& WindowScript::chooseItem(Target dropOrCombo, std::string item)
{
    return add({.kind = Action::Kind::ChooseItem, .target = std::move(dropOrCombo), .text = std::move(item)});
}
WindowScript& WindowScript::showTab(Target tab) { return add({.kind = Action::Kind::ShowTab, .target = std::move(tab)}); }
WindowScript& WindowScript::menu(Target item) { return add({.kind = Action::Kind::Menu, .target = std::move(item)}); }
WindowScript& WindowScript::closeBox() { return add({.kind = Action::Kind::CloseBox}); }
// Asks for timer inputs without moving the clock, while wait moves the clock and lets the window's
// timer fire as it falls due.
WindowScript& WindowScript::tick(int times) { return add({.kind = Action::Kind::Tick, .number = times}); }
WindowScript& WindowScript::wait(long hundredths) { return add({.kind = Action::Kind::Wait, .number = hundredths}); }
// The limit is the number of ticks allowed; one more makes the test fail, so a window that does
// not close cannot run forever.
WindowScript& WindowScript::tickUntilClosed(int limit) { return add({.kind = Action::Kind::TickUntilClosed, .number = limit}); }
WindowScript& WindowScript::resize(int width, int height)
{
    return add({.kind = Action::Kind::Resize, .number = width, .number2 = height});
}
WindowScript& WindowScript::setLines(Target list, int lines)
{
    return add({.kind = Action::Kind::Lines, .target = std::move(list), .number = lines});
}
// The number of a Popup action decides how it is read: above 0 a position in the menu, -1 a choice
// by text, 0 a dismissal.
WindowScript& WindowScript::popup(int choice) { return add({.kind = Action::Kind::Popup, .number = choice}); }
WindowScript& WindowScript::popup(std::string itemText) { return add({.kind = Action::Kind::Popup, .text = std::move(itemText), .number = -1}); }
WindowScript& WindowScript::dismissPopup() { return add({.kind = Action::Kind::Popup, .number = 0}); }
// The check runs on the model when its turn comes and sends no input. Its text is what describe
// shows for it.
WindowScript& WindowScript::inspect(std::function<void(const WindowModel&)> check, std::string what)
{
    return add({.kind = Action::Kind::Inspect, .text = std::move(what), .check = std::move(check)});
}

// The action in words for failure messages and leftovers. Each kind reads only the fields its
// builder method filled.
std::string WindowScript::Action::describe() const
{
    const std::string t = target.describe();
    switch (kind) {
    case Kind::Type: return "type " + inQuotes(text) + " into " + t;
    case Kind::Choose: return "choose " + t;
    case Kind::ChooseText: return "choose " + inQuotes(text) + " of " + t;
    case Kind::Check: return std::string(number ? "check " : "uncheck ") + t;
    case Kind::Press: return "press " + t;
    case Kind::Focus: return "focus " + t;
    case Kind::SelectRow: return "select row " + std::to_string(number) + " of " + t;
    case Kind::DoubleClick: return "double-click row " + std::to_string(number) + " of " + t;
    case Kind::RightClick: return "right-click " + t;
    case Kind::Click: return keyName(key) + " on the window";
    // The control is named only when the script gave one; otherwise the key goes to the focus.
    case Kind::Key: return "key " + keyName(key) + (target.id || !target.text.empty() ? " on " + t : "");
    case Kind::Scroll: return eventKindName(EventKind(number)) + " on " + t;
    case Kind::Drag: return "drag the thumb of " + t + " to " + std::to_string(number);
    case Kind::ChooseItem: return "choose item " + inQuotes(text) + " of " + t;
    case Kind::ShowTab: return "show tab " + t;
    case Kind::Menu: return "menu " + t;
    case Kind::CloseBox: return "close box";
    // Shows what is still to come: tick(5) after two ticks reads "x3".
    case Kind::Tick: return "timer tick x" + std::to_string(number - progress);
    case Kind::Wait: return "wait " + std::to_string(number - progress) + " hundredths";
    case Kind::TickUntilClosed: return "timer ticks until closed";
    case Kind::Resize: return "resize to " + std::to_string(number) + "x" + std::to_string(number2);
    case Kind::Lines: return "list " + t + " shows " + std::to_string(number) + " lines";
    case Kind::Popup:
        if (number == 0) return "dismiss the pop-up menu";
        return "pop-up choice " + (number < 0 ? inQuotes(text) : std::to_string(number));
    case Kind::Inspect: return text;
    }
    return "action";
}

std::string WindowScript::describe() const
{
    std::string out;
    for (const Action& a : actions_) out += (out.empty() ? "" : ", ") + a.describe();
    return out;
}

MessageScript& MessageScript::answer(Button b, int times)
{
    // A count of zero or less adds nothing.
    for (int i = 0; i < times; ++i) answers_.push_back(b);
    return *this;
}

DialogScript& DialogScript::choose(std::filesystem::path p)
{
    answers_.push_back(std::move(p));
    return *this;
}

DialogScript& DialogScript::cancel()
{
    // An empty optional is a scripted cancel. It differs from having no answer left, which fails
    // the test.
    answers_.push_back(std::nullopt);
    return *this;
}

// ---- ScriptedPeer ---------------------------------------------------------------------

class ScriptedPeer : public WindowPeer {
public:
    // The caption at opening is kept because a window may change it later, while its script and
    // its closing record still have to be found. Pictures are checked here, so a bad one fails the
    // test as the window opens and not when a value is first shown.
    ScriptedPeer(ScriptedRuntime& rt, Window& w) : rt_(rt), w_(w), openCaption_(w.caption())
    {
        const WindowModel& m = w_.model();
        for (const ControlState& c : m.controls) {
            if (!c.picture.isValid())
                rt_.fail("the window declares the bad picture \"" + c.picture.source() + "\"", &m);
            for (const Column& col : c.columns)
                if (!Picture::parse(col.picture).isValid())
                    rt_.fail("the window declares the bad column picture \"" + col.picture + "\"", &m);
        }
    }

    // perform leaves TickUntilClosed at the front for as long as the window is open, so the
    // closing is what uses it up. Without this it would remain for the next window of the same
    // caption and show among the leftovers.
    ~ScriptedPeer() override
    {
        if (WindowScript* s = rt_.scriptFor(w_.caption()); s && !s->actions_.empty() &&
                                                           s->actions_.front().kind == Action::Kind::TickUntilClosed)
            s->actions_.pop_front();
        rt_.recordClosed(openCaption_, w_.model());
    }

    // There are no widgets to redraw; checks read the model itself.
    void changed(const Change&) override {}

    // Plays actions until one yields inputs, then returns to the window's loop. Inspections and
    // waits that reach no tick yield none, so the loop goes on to the next action.
    void waitInput(std::deque<Input>& into) override
    {
        for (;;) {
            Action& a = front("waits for the user");
            if (a.kind == Action::Kind::Inspect) {
                // Moved out first, because pop destroys the action that a refers to. The check
                // then runs with its action already used up.
                auto check = std::move(a.check);
                pop();
                check(w_.model());
                continue;
            }
            if (perform(a, into)) return;
        }
    }

    // Answers a pop-up menu with the next action and returns the number of the item, or 0 for a
    // dismissal. Inspections waiting in front are run first, while the menu counts as shown.
    int popup(const std::string& menuText) override
    {
        std::vector<PopupItem> items = popupItems(menuText);
        std::string shown = "pop-up menu " + inQuotes(menuText);
        // A pointer and not a reference, since each inspection moves it on to a new front action.
        Action* next = &front("shows the " + shown);
        while (next->kind == Action::Kind::Inspect) {
            auto check = std::move(next->check);
            pop();
            check(w_.model());
            next = &front("shows the " + shown);
        }
        Action& a = *next;
        // The menu needs its answer at once, so another kind of action here means that script and
        // program have parted ways.
        if (a.kind != Action::Kind::Popup)
            fail("shows the " + shown + " but the next scripted action is: " + a.describe());
        int choice = 0, number = 0;
        for (const PopupItem& it : items) {
            if (it.separator) continue;
            // Separators take no number but greyed items do: "Open", a separator, a greyed "Cut"
            // and "Copy" count as 1, 2 and 3.
            ++number;
            bool wanted = a.number < 0 ? sameText(it.text, a.text) : a.number == number;
            if (!wanted) continue;
            if (it.greyed) fail("cannot choose the greyed item " + inQuotes(it.text) + " of the " + shown);
            choice = number;
        }
        // A dismissal asks for number 0, matches no item and returns 0 without failing.
        if (a.number != 0 && choice == 0) fail("has no item for \"" + a.describe() + "\" in the " + shown);
        // Popped only after the checks, so a failure still lists this action in what the script
        // has left.
        pop();
        return choice;
    }

private:
    using Action = WindowScript::Action;

    // The caption of the moment comes first, then the one at opening. A window that changed its
    // caption can thus go on with its first script or switch to one written for the new caption.
    WindowScript& script()
    {
        WindowScript* s = rt_.scriptFor(w_.caption());
        if (!s) s = rt_.scriptFor(openCaption_);
        if (!s) fail("has no script");
        return *s;
    }

    // The reference lasts until that action is popped. The text given describes what the window
    // was doing when the script ran out.
    Action& front(const std::string& doing)
    {
        WindowScript& s = script();
        if (s.actions_.empty()) fail(doing + " but its script has no more actions");
        return s.actions_.front();
    }

    void pop() { script().actions_.pop_front(); }

    // Callers rely on this not returning: they use pointers and iterators right after the check
    // that calls it.
    [[noreturn]] void fail(const std::string& what) const
    {
        rt_.fail("The window " + inQuotes(w_.caption()) + " " + what + ".", &w_.model());
    }

    // Finds the one control that a target means. An empty list of kinds accepts any kind. No
    // match, a match of the wrong kind and several matches fail with different messages, so the
    // script's mistake can be told from the text.
    const ControlState& resolve(const Target& t, std::initializer_list<ControlKind> kinds, const Action& a)
    {
        const WindowModel& m = w_.model();
        std::vector<const ControlState*> found = m.matches(t);
        std::vector<const ControlState*> fitting;
        for (const ControlState* c : found)
            if (kinds.size() == 0 || std::find(kinds.begin(), kinds.end(), c->kind) != kinds.end()) fitting.push_back(c);
        if (fitting.empty())
            fail(found.empty() ? "has no control " + t.describe() + " for \"" + a.describe() + "\""
                               : "has no control of the right kind named " + t.describe() + " for \"" + a.describe() + "\"");
        if (fitting.size() > 1) fail("has several controls named " + t.describe() + "; script \"" + a.describe() + "\" by id");
        return *fitting.front();
    }

    // Like resolve, but the control must also be shown and enabled, since a user could not act on
    // it otherwise.
    const ControlState& usable(const Target& t, std::initializer_list<ControlKind> kinds, const Action& a)
    {
        const ControlState& c = resolve(t, kinds, a);
        const WindowModel& m = w_.model();
        if (!m.isShown(c.id)) fail("cannot " + a.describe() + ": it is hidden");
        if (!m.isUsable(c.id)) fail("cannot " + a.describe() + ": it is disabled");
        return c;
    }

    // The meaning of number depends on the kind: a row, a radio's id, 0 or 1 for a check box, or a
    // width.
    static Input in(Input::Kind k, Id id = 0, int number = 0)
    {
        Input i;
        i.kind = k;
        i.control = id;
        i.number = number;
        return i;
    }

    // Returns true or throws, so callers need not look at the result.
    bool needsTimer(const Action& a)
    {
        if (w_.timer() <= 0) fail("has no timer for \"" + a.describe() + "\"");
        return true;
    }

    // Turns the action at the front into inputs; false when it produced none (and was used up).
    bool perform(Action& a, std::deque<Input>& into)
    {
        using K = ControlKind;
        using AK = Action::Kind;
        using IK = Input::Kind;
        const WindowModel& m = w_.model();
        switch (a.kind) {
        case AK::Type: {
            const ControlState& c = usable(a.target, {K::Entry, K::Spin, K::Combo, K::Memo}, a);
            // The focus comes first, as it would when a user enters the field to type, so the
            // window can react to leaving the previous one.
            into.push_back(in(IK::Focus, c.id));
            Input t = in(IK::Typed, c.id);
            t.text = a.text;
            into.push_back(t);
            break;
        }
        case AK::Choose: {
            const ControlState& r = usable(a.target, {K::Radio}, a);
            // The option takes the focus and the choice; the radio is only the number of the
            // input.
            into.push_back(in(IK::Focus, r.parent));
            into.push_back(in(IK::Choose, r.parent, r.id));
            break;
        }
        case AK::ChooseText: {
            const ControlState& o = usable(a.target, {K::Option}, a);
            const ControlState* radio = nullptr;
            for (const ControlState& c : m.controls)
                if (c.parent == o.id && c.kind == K::Radio && sameText(c.text, a.text)) radio = &c;
            if (!radio) fail("has no radio " + inQuotes(a.text) + " in " + a.target.describe());
            // The option can be usable while this one radio is not, so the radio is checked for
            // itself.
            if (!m.isUsable(radio->id)) fail("cannot " + a.describe() + ": the radio is disabled or hidden");
            into.push_back(in(IK::Focus, o.id));
            into.push_back(in(IK::Choose, o.id, radio->id));
            break;
        }
        case AK::Check: {
            const ControlState& c = usable(a.target, {K::Check}, a);
            into.push_back(in(IK::Focus, c.id));
            into.push_back(in(IK::Toggle, c.id, int(a.number)));
            break;
        }
        case AK::Press: {
            const ControlState& c = usable(a.target, {K::Button}, a);
            into.push_back(in(IK::Focus, c.id));
            into.push_back(in(IK::Press, c.id));
            break;
        }
        case AK::Focus: {
            const ControlState& c = usable(a.target, {}, a);
            into.push_back(in(IK::Focus, c.id));
            break;
        }
        case AK::SelectRow:
        case AK::DoubleClick: {
            const ControlState& c = usable(a.target, {K::List}, a);
            // Rows count from 1 up to the number of rows the model holds at this moment.
            if (a.number < 1 || a.number > long(c.rows.size()))
                fail("cannot " + a.describe() + ": the list has " + std::to_string(c.rows.size()) + " rows");
            into.push_back(in(IK::Focus, c.id));
            into.push_back(in(IK::SelectRow, c.id, int(a.number)));
            // A double-click is a selection followed by the MouseLeft2 key, so the procedure finds
            // the row already selected.
            if (a.kind == AK::DoubleClick) {
                Input k = in(IK::Key, c.id);
                k.key = Key::MouseLeft2;
                into.push_back(k);
            }
            break;
        }
        case AK::RightClick: {
            const ControlState& c = usable(a.target, {}, a);
            // A right-click on a row selects it first. Row 0, or a control that is not a list,
            // sends only the mouse key and leaves the focus where it is.
            if (c.kind == K::List && a.number > 0) {
                if (a.number > long(c.rows.size()))
                    fail("cannot " + a.describe() + " row " + std::to_string(a.number) + ": the list has " +
                         std::to_string(c.rows.size()) + " rows");
                into.push_back(in(IK::Focus, c.id));
                into.push_back(in(IK::SelectRow, c.id, int(a.number)));
            }
            Input k = in(IK::Key, c.id);
            k.key = Key::MouseRight;
            into.push_back(k);
            break;
        }
        case AK::Click: {
            Input k = in(IK::Key, 0);
            k.key = a.key;
            into.push_back(k);
            break;
        }
        case AK::Key: {
            // Used when the script names no control; in that case no Focus input is sent either.
            Id id = m.focus;
            if (a.target.id != 0 || !a.target.text.empty()) {
                id = usable(a.target, {}, a).id;
                into.push_back(in(IK::Focus, id));
            }
            const ControlState* c = m.find(id);
            // Moving keys on a list go out as ListKey, so Down on a list moves the selection while
            // Down on an entry is an ordinary key. With no focused control, c is null and the key
            // is ordinary too.
            Input k = in(c && c->kind == K::List && isListMove(a.key) ? IK::ListKey : IK::Key, id);
            k.key = a.key;
            k.character = a.character;
            into.push_back(k);
            break;
        }
        case AK::Scroll:
        case AK::Drag: {
            const ControlState& c = usable(a.target, {K::List}, a);
            // Scroll and Drag are refused for other lists, which have no page to ask for.
            if (!c.pageLoaded) fail("cannot " + a.describe() + ": the list is not page-loaded");
            into.push_back(in(a.kind == AK::Scroll ? IK::Scroll : IK::Drag, c.id, int(a.number)));
            break;
        }
        case AK::ChooseItem: {
            const ControlState& c = usable(a.target, {K::DropList, K::Combo}, a);
            // The item must match exactly; accelerator marks are not taken out here as they are
            // for radios.
            auto it = std::find(c.items.begin(), c.items.end(), a.text);
            if (it == c.items.end()) fail("has no item " + inQuotes(a.text) + " in " + a.target.describe());
            into.push_back(in(IK::Focus, c.id));
            // Rows count from 1: the third item has offset 2 and is sent as 3.
            into.push_back(in(IK::SelectRow, c.id, int(it - c.items.begin()) + 1));
            break;
        }
        case AK::ShowTab: {
            const ControlState& t = usable(a.target, {K::Tab}, a);
            // The position counts all tabs of the sheet in model order, hidden ones too, so it
            // does not shift when a tab is hidden.
            int position = 0;
            for (const ControlState& c : m.controls) {
                if (c.parent != t.parent || c.kind != K::Tab) continue;
                ++position;
                if (c.id == t.id) break;
            }
            into.push_back(in(IK::TabChanged, t.parent, position));
            break;
        }
        case AK::Menu: {
            // The match must be a single item, and not a menu that only opens others. It must also
            // be shown and enabled, so a script cannot choose what a user could not.
            std::vector<const MenuState*> found = m.menuMatches(a.target);
            if (found.empty()) fail("has no menu item " + a.target.describe());
            if (found.size() > 1) fail("has several menu items " + a.target.describe() + "; give its path or id");
            const MenuState& item = *found.front();
            if (item.isMenu) fail("cannot choose " + a.target.describe() + ": it is a menu, not an item");
            if (!m.isMenuShown(item.id)) fail("cannot choose the menu item " + a.target.describe() + ": it is hidden");
            if (!m.isMenuUsable(item.id)) fail("cannot choose the menu item " + a.target.describe() + ": it is disabled");
            into.push_back(in(IK::Menu, item.id));
            break;
        }
        case AK::CloseBox:
            into.push_back(in(IK::CloseBox));
            break;
        case AK::Tick:
            needsTimer(a);
            into.push_back(in(IK::Timer));
            // One tick per call, and the action stays at the front until all are sent. tick(3) is
            // popped on its third call, and the early return skips the common pop below. A count
            // of zero still sends one.
            if (++a.progress >= a.number) pop();
            return true;
        // Spends the wait in pieces that end at the window's timer. With a timer of 100, wait(250)
        // gives a tick at 100 and at 200 and leaves 50 in carry_. A following wait(50) then
        // reaches the next tick.
        case AK::Wait: {
            const long timer = w_.timer();
            long remaining = a.number - a.progress;
            if (timer > 0 && carry_ + remaining >= timer) {
                long step = timer - carry_;
                // The clock moves before the Timer input is queued, so the procedure reads the
                // time at which its tick fell due.
                rt_.passTime(step);
                a.progress += step;
                carry_ = 0;
                into.push_back(in(IK::Timer));
                // A wait that ends exactly on a tick is used up here; otherwise the next call goes
                // on from progress.
                if (a.progress >= a.number) pop();
                return true;
            }
            rt_.passTime(remaining);
            // Without a timer nothing is carried over, as there is no tick for it to count
            // towards.
            if (timer > 0) carry_ += remaining;
            pop();
            // No input came of it, so waitInput takes the next action at once.
            return false;
        }
        case AK::TickUntilClosed:
            needsTimer(a);
            // With a limit of 3, three ticks are sent and the fourth call fails. The action is not
            // popped here but when the window closes.
            if (++a.progress > a.number)
                fail("is still open after " + std::to_string(a.number) + " timer ticks");
            into.push_back(in(IK::Timer));
            return true;
        case AK::Resize: {
            Input r = in(IK::Resized, 0, int(a.number));
            r.number2 = int(a.number2);
            into.push_back(r);
            break;
        }
        case AK::Lines: {
            // Only resolve, so the number of lines can also be set for a list that is hidden or
            // disabled.
            const ControlState& c = resolve(a.target, {K::List}, a);
            into.push_back(in(IK::ListLines, c.id, int(a.number)));
            // A Resized input with the size unchanged follows, so the window goes through its
            // resizing with the new number of lines. A model without a size sends 0 by 0.
            Input r = in(IK::Resized, 0, m.size ? m.size->width : 0);
            r.number2 = m.size ? m.size->height : 0;
            into.push_back(r);
            break;
        }
        case AK::Popup:
            // Pop-up choices are taken by popup; one found here means that no menu was opened. The
            // call throws, so control does not run on into the next case.
            fail("waits for the user but the next scripted action is: " + a.describe());
        case AK::Inspect:
            // waitInput plays inspections before it calls perform.
            return false;
        }
        // The common ending for actions that are used up in one go. Those that return earlier pop
        // for themselves or stay at the front.
        pop();
        return true;
    }

    ScriptedRuntime& rt_;
    Window& w_;
    std::string openCaption_;
    long carry_ = 0;  // hundredths waited since the last timer tick
};

// ---- ScriptedTicker -------------------------------------------------------------------

// Ticks only as a window's script waits: the runtime counts the hundredths passed for it.
class ScriptedTicker : public Ticker {
public:
    // Enters itself in the runtime's list, which passTime walks. The period is at least 1, because
    // a period of 0 would make passTime step by 0 without end.
    ScriptedTicker(ScriptedRuntime& rt, int hundredths, std::function<void()> work)
        : runtime(&rt),
          every(std::max(1, hundredths)),
          tick(std::move(work))
    {
        runtime->tickers_.push_back(this);
    }
    // Leaves the list so that passTime does not reach a dead ticker. Without a runtime there is no
    // list left to leave.
    ~ScriptedTicker() override
    {
        if (runtime) std::erase(runtime->tickers_, this);
    }

    ScriptedRuntime* runtime;  // null once the runtime is gone
    const long every;
    long carry = 0;  // hundredths passed since the last tick
    const std::function<void()> tick;
};

// ---- ScriptedRuntime ------------------------------------------------------------------

ScriptedRuntime::ScriptedRuntime() : clock_(dayNumber(2024, 2, 10), timeOfDay(9, 0)) {}

// Tickers belong to whoever started them and may live longer than the runtime; a null pointer
// keeps their destructors away from its list.
ScriptedRuntime::~ScriptedRuntime()
{
    for (ScriptedTicker* t : tickers_) t->runtime = nullptr;
}

std::unique_ptr<Ticker> ScriptedRuntime::startTicker(int hundredths, std::function<void()> tick)
{
    return std::make_unique<ScriptedTicker>(*this, hundredths, std::move(tick));
}

// Moves the clock from one due tick to the next, so each tick reads its own time. With periods of
// 30 and 50, passing 100 steps by 30, 20, 10, 30 and 10: the first ticks at 30, 60 and 90, the
// second at 50 and 100.
void ScriptedRuntime::passTime(long hundredths)
{
    while (hundredths > 0) {
        long step = hundredths;
        for (const ScriptedTicker* t : tickers_) step = std::min(step, t->every - t->carry);
        clock_.advance(step);
        hundredths -= step;
        // Collected first and run afterwards, because a tick may start or end tickers and so
        // change the list being walked.
        std::vector<ScriptedTicker*> due;
        for (ScriptedTicker* t : tickers_) {
            t->carry += step;
            if (t->carry >= t->every) {
                // Set back before the tick runs, so the next period counts from this moment. The
                // step ends at the nearest due tick, so nothing is left over.
                t->carry = 0;
                due.push_back(t);
            }
        }
        // A tick may end a ticker that is due too: only those still running tick.
        for (ScriptedTicker* t : due)
            if (std::find(tickers_.begin(), tickers_.end(), t) != tickers_.end()) t->tick();
    }
}

// Asking for a script creates it, so naming a caption is enough for openPeer to accept the window,
// even with no actions. Windows opened later with the same caption go on with the same script.
WindowScript& ScriptedRuntime::window(const std::string& caption) { return windows_[caption]; }
MessageScript& ScriptedRuntime::message(const std::string& caption) { return messageAnswers_[caption]; }
DialogScript& ScriptedRuntime::fileDialog(const std::string& title) { return fileAnswers_[title]; }
DialogScript& ScriptedRuntime::folderDialog(const std::string& title) { return folderAnswers_[title]; }
void ScriptedRuntime::answerPrinterSetup(std::optional<PrinterSettings> answer) { printerAnswers_.push_back(answer); }
// Each message fails one print, in the order given, before the PDF writer is tried.
void ScriptedRuntime::failNextPrint(std::string message) { printFailures_.push_back(std::move(message)); }
void ScriptedRuntime::scriptRandom(std::vector<long> draws) { randomDraws_.insert(randomDraws_.end(), draws.begin(), draws.end()); }

// Looks without creating, unlike window: null tells that the test did not name this caption.
WindowScript* ScriptedRuntime::scriptFor(const std::string& caption)
{
    auto it = windows_.find(caption);
    return it == windows_.end() ? nullptr : &it->second;
}

// Adds a line indented by two spaces for each open window, less those given in under and not below
// zero. With three windows open and under at 1, the line gets four spaces. The sink receives it at
// once.
void ScriptedRuntime::noteAt(const std::string& line, int under)
{
    if (!keepsTranscript_) return;
    transcript_.push_back(std::string(size_t(std::max(0, int(openWindows().size()) - under)) * 2, ' ') + line);
    if (transcriptSink_) transcriptSink_(transcript_.back());
}

std::unique_ptr<WindowPeer> ScriptedRuntime::openPeer(Window& w)
{
    // Both records are made before the check, so the failure over an unscripted window already has
    // it in the list and the transcript.
    opened_.push_back(w.caption());
    noteAt("open " + inQuotes(w.caption()), 1);
    if (!scriptFor(w.caption()))
        fail("A window " + inQuotes(w.caption()) + " opened that the test did not script.", &w.model());
    return std::make_unique<ScriptedPeer>(*this, w);
}

void ScriptedRuntime::recordClosed(const std::string& caption, const WindowModel& m)
{
    if (keepsTranscript_) {
        noteAt("close " + inQuotes(m.caption), 1);
        // addShownValues writes straight into the transcript and so bypasses the sink. The
        // starting index, which stays right as the list grows, lets the new lines be passed on
        // afterwards.
        const std::size_t from = transcript_.size();
        addShownValues(transcript_, m, std::string(openWindows().size() * 2, ' '));
        if (transcriptSink_)
            for (std::size_t i = from; i < transcript_.size(); ++i) transcriptSink_(transcript_[i]);
    }
    // A copy of the model is kept, as the window is about to go. It is filed under the caption at
    // opening and under the last one, and a later window of the same caption replaces it.
    seen_[caption] = m;
    if (m.caption != caption) seen_[m.caption] = m;
}

// A window that is still open counts as seen, though only closing files its model.
bool ScriptedRuntime::wasSeen(const std::string& caption) const
{
    for (Window* w : openWindows())
        if (w->caption() == caption) return true;
    return seen_.count(caption) > 0;
}

// Gives the live model of an open window, or else the copy kept when one closed. The reference to
// a live model lasts no longer than its window.
const WindowModel& ScriptedRuntime::seen(const std::string& caption) const
{
    const std::vector<Window*>& open = openWindows();
    // Searched from the top, so the uppermost of several windows with one caption is taken.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if ((*it)->caption() == caption) return (*it)->model();
    auto it = seen_.find(caption);
    if (it == seen_.end()) {
        std::string list;
        for (const std::string& c : opened_) list += "\n  " + inQuotes(c);
        // Lists the captions that did open, which helps to spot a misspelt one. fail throws, so
        // the missing entry is not read below.
        fail("No window " + inQuotes(caption) + " was shown. Windows shown:" + (list.empty() ? " none" : list), nullptr);
    }
    return it->second;
}

int ScriptedRuntime::beeps() const { return int(std::count(sounds_.begin(), sounds_.end(), Sound::Beep)); }

void ScriptedRuntime::setBusy(bool on)
{
    // Busy cursors may nest, so the depth is counted. busyTimes_ only grows and tells how often
    // the cursor was asked for. Turning it off at depth zero changes nothing.
    if (on) {
        ++busyDepth_;
        ++busyTimes_;
    } else if (busyDepth_ > 0) {
        --busyDepth_;
    }
}

// Throws ScriptFailure with all that helps to find the place: the window's description, what its
// script has left and the stack of open windows. A null model leaves out the first two.
void ScriptedRuntime::fail(const std::string& what, const WindowModel* m) const
{
    std::string text = what;
    if (m) text += "\n" + m->describe();
    if (m) {
        auto it = windows_.find(m->caption);
        if (it != windows_.end()) text += "  script left: " + (it->second.empty() ? "nothing" : it->second.describe()) + "\n";
    }
    const std::vector<Window*>& open = openWindows();
    if (!open.empty()) {
        text += "Open windows, bottom to top:";
        for (Window* w : open) text += " " + inQuotes(w->caption());
        text += "\n";
    }
    throw ScriptFailure(text);
}

// Takes the next answer queued for the box's caption. The outcome goes into the transcript before
// a failure is thrown, so the transcript ends with the box that stopped the test.
Button ScriptedRuntime::message(const MessageBox& box)
{
    auto it = messageAnswers_.find(box.caption);
    std::string shown = "message box " + inQuotes(box.caption) + " saying " + inQuotes(box.text);
    const std::string noted = "message " + inQuotes(box.caption) + " " + oneLine(box.text) + " -> ";
    if (it == messageAnswers_.end() || it->second.answers_.empty()) {
        note(noted + "no answer");
        fail("A " + shown + " appeared that the test did not answer.", topWindow() ? &topWindow()->model() : nullptr);
    }
    Button b = it->second.answers_.front();
    it->second.answers_.pop_front();
    // The box's buttons are a set of bits, and the scripted one must be among them, since a user
    // could not press another. By now the answer has left its queue.
    if ((box.buttons & b) == 0) {
        note(noted + buttonName(b) + ", which it does not have");
        fail("The " + shown + " has no button " + buttonName(b) + ".", topWindow() ? &topWindow()->model() : nullptr);
    }
    note(noted + buttonName(b));
    // Only boxes that were properly answered are kept.
    messages_.push_back({box, b});
    return b;
}

std::optional<std::filesystem::path> ScriptedRuntime::chooseFile(const FileDialog& d)
{
    auto it = fileAnswers_.find(d.title);
    const std::string noted = std::string(d.save ? "save" : "open") + " file dialog " + inQuotes(d.title) + " -> ";
    // A title without a script and a script that is used up are treated alike.
    if (it == fileAnswers_.end() || it->second.answers_.empty()) {
        note(noted + "no answer");
        fail("A file dialog " + inQuotes(d.title) + " appeared that the test did not answer.",
             topWindow() ? &topWindow()->model() : nullptr);
    }
    // The answer is itself optional: empty stands for a scripted cancel and is returned as such.
    auto answer = it->second.answers_.front();
    it->second.answers_.pop_front();
    note(noted + (answer ? inQuotes(answer->string()) : "cancel"));
    fileDialogs_.push_back({d, answer});
    return answer;
}

// Works like chooseFile with a queue of its own, so a file dialog and a folder dialog may share a
// title.
std::optional<std::filesystem::path> ScriptedRuntime::chooseFolder(const FolderDialog& d)
{
    auto it = folderAnswers_.find(d.title);
    const std::string noted = "folder dialog " + inQuotes(d.title) + " -> ";
    if (it == folderAnswers_.end() || it->second.answers_.empty()) {
        note(noted + "no answer");
        fail("A folder dialog " + inQuotes(d.title) + " appeared that the test did not answer.",
             topWindow() ? &topWindow()->model() : nullptr);
    }
    auto answer = it->second.answers_.front();
    it->second.answers_.pop_front();
    note(noted + (answer ? inQuotes(answer->string()) : "cancel"));
    folderDialogs_.push_back(d);
    return answer;
}

// There is no title to sort by, so the answers form one queue for all setups. The current settings
// are not looked at; a scripted answer has to be complete.
std::optional<PrinterSettings> ScriptedRuntime::printerSetup(const PrinterSettings&)
{
    if (printerAnswers_.empty()) {
        note("printer setup -> no answer");
        fail("The printer setup appeared but the test did not answer it.", topWindow() ? &topWindow()->model() : nullptr);
    }
    std::optional<PrinterSettings> answer = printerAnswers_.front();
    printerAnswers_.pop_front();
    // A PDF file takes precedence over the printer's name in the transcript.
    const std::string chosen = !answer                    ? "cancel"
                               : answer->pdfFile.empty() ? inQuotes(answer->printerName)
                                                         : "PDF file " + inQuotes(answer->pdfFile.string());
    note("printer setup -> " + chosen + (answer ? " x" + std::to_string(answer->copies) : ""));
    return answer;
}

print::OutputResult ScriptedRuntime::printDocument(const print::Document& document, const PrinterSettings& printer)
{
    std::string noted;
    // Reading the lines of a page is work that only the transcript needs, so it is skipped when
    // none is kept.
    if (keepsTranscript_) {
        const std::vector<std::string> lines = document.pages.empty() ? std::vector<std::string>{}
                                                                       : document.pages.front().readLines();
        noted = "print " + inQuotes(document.title) + ", " + std::to_string(document.pages.size()) + " pages on " +
                inQuotes(printer.printerName) + " x" + std::to_string(printer.copies) + ", first line " +
                oneLine(lines.empty() ? "" : lines.front()) + " -> ";
    }
    // A failure set up by the test comes before real output, and the document is not counted as
    // printed.
    if (!printFailures_.empty()) {
        print::OutputResult failed = print::OutputResult::failure(printFailures_.front());
        printFailures_.pop_front();
        note(noted + "failed: " + failed.message);
        return failed;
    }
    // Without a PDF writer a PDF job is only recorded, like one for a printer. The writer is asked
    // for at least one copy.
    if (!printer.pdfFile.empty() && pdfWriter_) {
        const print::OutputResult written = pdfWriter_(document, printer.pdfFile, std::max(1, printer.copies));
        if (!written) {
            note(noted + "failed: " + written.message);
            return written;
        }
        note(noted + "written to " + inQuotes(printer.pdfFile.string()));
    } else {
        note(noted + "printed");
    }
    // Reached only when nothing failed, so printed_ holds what a user would have received.
    printed_.push_back({document, printer});
    return {};
}

// Scripted draws are used first and the generator after them. Bounds in the wrong order are
// swapped, so random(6, 1) draws from 1 to 6.
long ScriptedRuntime::random(long low, long high)
{
    if (high < low) std::swap(low, high);
    if (!randomDraws_.empty()) {
        long v = randomDraws_.front();
        randomDraws_.pop_front();
        // A draw outside the bounds is a mistake in the script. Passing it on would give the
        // program a number it could not get in real use.
        if (v < low || v > high)
            fail("The scripted random draw " + std::to_string(v) + " lies outside " + std::to_string(low) + ".." +
                     std::to_string(high) + ".",
                 nullptr);
        return v;
    }
    return std::uniform_int_distribution<long>(low, high)(generator_);
}

void ScriptedRuntime::sound(Sound s)
{
    note("sound " + soundName(s));
    sounds_.push_back(s);
}

// Only records the text; Runtime::halt throws ProgramHalted right after this returns.
void ScriptedRuntime::showHalt(const std::string& text)
{
    note("halt " + oneLine(text));
    halts_.push_back(text);
}

void ScriptedRuntime::misuse(const std::string& what)
{
    // Recorded before the throw, so the misuse can still be read if something catches the failure.
    misuses_.push_back(what);
    fail("A procedure misused a window: " + what, nullptr);
}

// One line for each thing the test prepared and the program did not use. An empty result means
// that all of it was played.
std::string ScriptedRuntime::leftovers() const
{
    std::string out;
    for (const auto& [caption, s] : windows_)
        if (!s.empty()) out += "window " + inQuotes(caption) + ": " + s.describe() + "\n";
    for (const auto& [caption, s] : messageAnswers_)
        for (Button b : s.answers_) out += "message " + inQuotes(caption) + ": answer " + buttonName(b) + "\n";
    for (const auto& [title, s] : fileAnswers_)
        for (const auto& a : s.answers_) out += "file dialog " + inQuotes(title) + ": " + (a ? a->string() : "cancel") + "\n";
    for (const auto& [title, s] : folderAnswers_)
        for (const auto& a : s.answers_) out += "folder dialog " + inQuotes(title) + ": " + (a ? a->string() : "cancel") + "\n";
    for (const auto& a : printerAnswers_)
        out += "printer setup: " + (a ? "\"" + a->printerName + "\"" : std::string("cancel")) + "\n";
    // Draws and print failures are queues of their own, with no caption to name.
    for (long v : randomDraws_) out += "random draw " + std::to_string(v) + "\n";
    for (const std::string& m : printFailures_) out += "print failure: " + m + "\n";
    return out;
}

// Returns the text of the halt, or nothing when the body ended by itself. Only ProgramHalted is
// caught, so a ScriptFailure goes on to the test.
std::optional<std::string> ScriptedRuntime::runUntilHalt(const std::function<void()>& body)
{
    try {
        body();
    } catch (const ProgramHalted& h) {
        return h.text;
    }
    return std::nullopt;
}

}  // namespace ui
