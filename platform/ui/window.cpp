/*
 * Keeps one window's state in model_ and turns the user's raw inputs into events for the program.
 * waitEvent hands out queued events first, then advances a running acceptAll, and only then takes
 * one input from the peer and applies it, which may queue an event. The program's setters work the
 * other way: they change the model and tell the peer, if there is one, without queuing an event.
 * Events are handed out only between open and close, and only while the window is the top one; the
 * model outlives the peer and can be read after closing.
 */
#include "ui/window.h"

#include <algorithm>
#include <filesystem>

namespace ui {
namespace {

// These let the getters that return references answer for an unknown id without referring to a
// temporary.
const std::string kEmpty;
const std::vector<Row> kNoRows;

// Decides where open() may put the first focus. A radio is not in the list, but the option it
// belongs to is.
bool takesFocus(ControlKind k)
{
    switch (k) {
    case ControlKind::Button:
    case ControlKind::Entry:
    case ControlKind::Spin:
    case ControlKind::Check:
    case ControlKind::Option:
    case ControlKind::DropList:
    case ControlKind::Combo:
    case ControlKind::List:
    case ControlKind::Memo:
        return true;
    default:
        return false;
    }
}

// For these kinds the shown text can differ from the value until readTyped has read it, so
// acceptAll and holdsUnacceptedTyping must look at both.
bool typedKind(ControlKind k)
{
    return k == ControlKind::Entry || k == ControlKind::Spin || k == ControlKind::Combo || k == ControlKind::Memo;
}

}  // namespace

// Only the model exists until open(), so setters called before then just prepare the state that
// the peer will find.
Window::Window(Runtime& rt, const WindowSpec& windowSpec) : rt_(rt), model_(windowSpec) {}

// The runtime was handed a pointer to this window in open(), so it must be told before the object
// goes away.
Window::~Window() { close(); }

void Window::open()
{
    if (peer_) return;
    // A focus chosen earlier, by select() for example, is kept. Otherwise the first usable control
    // in the model's order gets it, and the focus stays 0 if there is none.
    if (model_.focus == 0) {
        for (const ControlState& c : model_.controls) {
            if (takesFocus(c.kind) && model_.isUsable(c.id)) {
                model_.focus = c.id;
                break;
            }
        }
    }
    // Anything posted before opening is dropped here, so OpenWindow is the first event the program
    // receives.
    events_.clear();
    inputs_.clear();
    events_.push_back(Event{EventKind::OpenWindow});
    rt_.windowOpened(this);
    try {
        peer_ = rt_.openPeer(*this);
    } catch (...) {
        // With peer_ still null a later close() returns at once, so the registration made above
        // has to be undone here.
        rt_.windowClosed(this);
        throw;
    }
}

// May be called more than once, as the destructor does after an explicit close. The queues are
// emptied after the peer is gone, so nothing it added on the way out survives into a later open().
void Window::close()
{
    if (!peer_) return;
    acceptingAll_ = false;
    acceptQueue_.clear();
    peer_.reset();
    events_.clear();
    inputs_.clear();
    rt_.windowClosed(this);
}

// Queues the event only; model_.focus stays on the control that had it.
void Window::gainFocus() { push(EventKind::GainFocus); }

void Window::push(EventKind kind, Id control)
{
    Event e;
    e.kind = kind;
    e.control = control;
    events_.push_back(e);
}

// On misuse the answer is CloseWindow, so that a program's event loop ends instead of waiting for
// input that cannot come.
Event Window::waitEvent()
{
    if (!peer_) {
        rt_.misuse("waitEvent on the closed window \"" + model_.caption + "\"");
        return Event{EventKind::CloseWindow};
    }
    if (rt_.topWindow() != this) {
        rt_.misuse("waitEvent on \"" + model_.caption + "\" while \"" + rt_.topWindow()->caption() +
                   "\" is open over it");
        return Event{EventKind::CloseWindow};
    }
    for (;;) {
        // Events go before inputs because the program's handling of one may change the model, for
        // instance disable a control, before the next input is applied to it.
        if (!events_.empty()) {
            Event e = events_.front();
            events_.pop_front();
            return e;
        }
        // Reached only with no event waiting, so the program has dealt with one field's Accepted
        // before the next field is read.
        if (acceptingAll_) {
            stepAcceptAll();
            continue;
        }
        if (inputs_.empty()) peer_->waitInput(inputs_);
        // The window may have been closed during the wait, so peer_ is tested again before
        // anything else is used.
        if (!peer_) return Event{EventKind::CloseWindow};
        // A wait may end without input; going round again picks up events posted in the meantime.
        if (inputs_.empty()) continue;
        Input in = inputs_.front();
        inputs_.pop_front();
        apply(in);
    }
}

void Window::post(const Event& e) { events_.push_back(e); }

void Window::post(EventKind kind, Id control) { push(kind, control); }

// Only prepares the run: waitEvent carries it out field by field. Calling it again during a run
// starts over with a fresh list of fields.
void Window::acceptAll()
{
    if (peer_) peer_->collectTyping();
    std::vector<Id> fields = model_.acceptableFields();
    acceptQueue_.assign(fields.begin(), fields.end());
    acceptingAll_ = true;
}

// Compares the value the shown text would give with the one stored, not the texts themselves. In a
// clamping spin with high 10 and value 10, a typed "15" reads as 10 and does not count. Text that
// cannot be read does count.
bool Window::holdsUnacceptedTyping()
{
    if (peer_) peer_->collectTyping();
    for (const ControlState& c : model_.controls) {
        if (!typedKind(c.kind) || !model_.isUsable(c.id)) continue;
        const std::optional<Value> typed = readTyped(c, c.shown);
        if (!typed || !(*typed == c.value)) return true;
    }
    return false;
}

// Each call queues one event and returns: Accepted for the next usable field, or Completed once
// the list is used up. A refused field queues neither and ends the run.
void Window::stepAcceptAll()
{
    while (!acceptQueue_.empty()) {
        Id id = acceptQueue_.front();
        acceptQueue_.pop_front();
        ControlState* c = model_.find(id);
        // The list was made when the run began; a handler of an earlier field may have disabled or
        // hidden this one since, so it is checked again.
        if (!c || !model_.isUsable(id)) continue;
        if (typedKind(c->kind)) {
            std::optional<Value> v = readTyped(*c, c->shown);
            if (!v) {
                // The rest of the run is dropped, so the program never gets Completed for it and
                // the focus stays on the refused field.
                refuse(*c);
                acceptingAll_ = false;
                acceptQueue_.clear();
                return;
            }
            c->value = *v;
            model_.redisplay(*c);
            notify(Change::What::Control, id);
        }
        Event e;
        e.kind = EventKind::Accepted;
        e.control = id;
        // Marks the event as part of the run, so a handler can tell it from the user leaving a
        // single field.
        e.duringAcceptAll = true;
        events_.push_back(e);
        return;
    }
    // Also reached at once when no field was acceptable, so a program waiting for Completed still
    // gets it.
    acceptingAll_ = false;
    push(EventKind::Completed);
}

// Nothing returned means the text is refused. With a range of 1 to 10, a spin reads "7" as 7; "15"
// becomes 10 if it clamps and is refused if not. The range applies to spins alone, and a memo
// takes its text as it is, without a picture.
std::optional<Value> Window::readTyped(const ControlState& c, const std::string& text) const
{
    if (c.kind == ControlKind::Memo) return Value(text);
    std::optional<Value> v = c.picture.read(text);
    if (!v || c.kind != ControlKind::Spin) return v;
    double x = v->asNumber();
    if (x >= c.low && x <= c.high) return Value(x);
    if (!c.clamps) return std::nullopt;
    return Value(std::clamp(x, c.low, c.high));
}

// The value has not been touched at this point, so redisplay works from the last accepted one and
// the typed text is given up.
void Window::refuse(ControlState& c)
{
    // What the user did after leaving the field (pressing a button) does not happen.
    inputs_.clear();
    rt_.beep();
    model_.redisplay(c);
    model_.focus = c.id;
    notify(Change::What::Control, c.id);
    notify(Change::What::Focus, c.id);
}

// Applies one input to the model and queues at most one event. The model is changed before the
// event is queued, so a handler reads the new state. Inputs naming a control that does not exist
// are mostly dropped; keys and the window's own inputs need none.
void Window::apply(const Input& in)
{
    using K = Input::Kind;
    ControlState* c = in.control != 0 ? model_.find(in.control) : nullptr;
    switch (in.kind) {
    case K::Focus:
        // Focus on the control that already has it gives no second Selected.
        if (c && in.control != model_.focus) {
            model_.focus = in.control;
            push(EventKind::Selected, in.control);
        }
        return;
    case K::Typed: {
        if (!c) return;
        std::optional<Value> v = readTyped(*c, in.text);
        if (!v) {
            refuse(*c);
            return;
        }
        c->value = *v;
        model_.redisplay(*c);
        notify(Change::What::Control, c->id);
        push(EventKind::Accepted, c->id);
        return;
    }
    case K::Press:
        if (c) push(EventKind::Accepted, c->id);
        return;
    // in.control is the option and in.number the id of the chosen radio; the option stores the
    // value that the model assigns to that radio.
    case K::Choose: {
        const ControlState* r = model_.find(in.number);
        if (!c || !r) return;
        c->value = Value(model_.radioStoredValue(*r));
        model_.redisplay(*c);
        notify(Change::What::Control, c->id);
        push(EventKind::Accepted, c->id);
        return;
    }
    case K::Toggle:
        if (!c) return;
        c->value = Value(in.number != 0 ? 1 : 0);
        model_.redisplay(*c);
        notify(Change::What::Control, c->id);
        push(EventKind::Accepted, c->id);
        return;
    case K::SelectRow:
        if (!c) return;
        if (c->kind == ControlKind::List) {
            // Row 0 means no selection. With 5 rows a click on row 9 selects row 5, and a click on
            // the selected row gives no event.
            int row = std::clamp(in.number, 0, int(c->rows.size()));
            if (row != c->selection) {
                c->selection = row;
                notify(Change::What::Control, c->id);
                push(EventKind::NewSelection, c->id);
            }
        } else if (in.number >= 1 && in.number <= int(c->items.size())) {
            // For controls with items the number counts from 1, and one out of range is ignored,
            // not clamped. Unlike a list row, choosing the same item again still gives Accepted.
            c->selection = in.number;
            c->value = Value(c->items[size_t(in.number - 1)]);
            model_.redisplay(*c);
            notify(Change::What::Control, c->id);
            push(EventKind::Accepted, c->id);
        }
        return;
    case K::TabChanged:
        if (!c || c->value.asNumber() == in.number) return;
        c->value = Value(in.number);
        model_.redisplay(*c);
        push(EventKind::NewSelection, c->id);
        return;
    // Works out both the row to move to and the paging event. A page-loaded list gets the event
    // and keeps its selection, since the program supplies the rows; other lists just move.
    case K::ListKey: {
        if (!c || c->kind != ControlKind::List) return;
        const int rows = int(c->rows.size());
        int to = c->selection;
        EventKind pageEvent = EventKind::NewSelection;
        switch (in.key) {
        case Key::Up:
            // From row 3 this moves to row 2 and stays NewSelection. At row 1 a page-loaded list
            // gets ScrollUp, while in other lists `to` is unchanged and nothing happens.
            if (c->selection > 1) to = c->selection - 1;
            else pageEvent = EventKind::ScrollUp;
            break;
        case Key::Down:
            if (c->selection < rows) to = c->selection + 1;
            else pageEvent = EventKind::ScrollDown;
            break;
        case Key::PageUp:
            pageEvent = EventKind::PageUp;
            // std::min(rows, 1) is the first row, or 0 in an empty list. With 10 visible lines,
            // row 12 goes to 2 and row 5 goes to 1.
            to = std::max(std::min(rows, 1), c->selection - c->visibleLines);
            break;
        case Key::PageDown:
            pageEvent = EventKind::PageDown;
            // With 20 rows and 10 visible lines, row 15 goes to 20, not 25.
            to = std::min(rows, c->selection + c->visibleLines);
            break;
        case Key::CtrlPageUp:
            pageEvent = EventKind::ScrollTop;
            to = std::min(rows, 1);
            break;
        case Key::CtrlPageDown:
            pageEvent = EventKind::ScrollBottom;
            to = rows;
            break;
        default:
            return;
        }
        // Up and Down within the loaded rows keep NewSelection, so they move the selection even in
        // a page-loaded list.
        if (c->pageLoaded && pageEvent != EventKind::NewSelection) {
            push(pageEvent, c->id);
        } else if (to != c->selection) {
            c->selection = to;
            notify(Change::What::Control, c->id);
            push(EventKind::NewSelection, c->id);
        }
        return;
    }
    case K::Scroll:
        // The number carries an EventKind and is passed on as it is; moving the rows or the
        // selection is left to the program.
        if (c) push(EventKind(in.number), c->id);
        return;
    case K::Drag:
        if (!c) return;
        c->thumb = std::clamp(in.number, 0, 100);
        {
            Event e;
            e.kind = EventKind::ScrollDrag;
            e.control = c->id;
            e.position = c->thumb;
            events_.push_back(e);
        }
        return;
    case K::Key: {
        auto alerted = [&](const std::vector<Key>& keys) {
            return std::find(keys.begin(), keys.end(), in.key) != keys.end();
        };
        // It is enough that either the control or the window asks for the key. Other keys are
        // dropped here, apart from Escape.
        if (!(c && alerted(c->alerts)) && !alerted(model_.alerts)) {
            // Esc that no control takes leaves the window, as the desktop's dialogs do.
            if (in.key == Key::Escape) {
                Event e;
                e.kind = EventKind::CloseWindow;
                e.key = Key::Escape;
                events_.push_back(e);
            }
            return;
        }
        Event e;
        e.kind = EventKind::AlertKey;
        // This is the control the key came from, even when it was the window's own list that asked
        // for the key.
        e.control = in.control;
        e.key = in.key;
        e.character = in.character;
        events_.push_back(e);
        return;
    }
    case K::Menu:
        if (model_.isMenuUsable(in.control)) push(EventKind::MenuChosen, in.control);
        return;
    case K::CloseBox: {
        Event e;
        e.kind = EventKind::CloseWindow;
        e.key = in.key;  // Escape when Esc closed it
        events_.push_back(e);
        return;
    }
    case K::Timer:
        // A tick that arrives after the timer was set to 0 is dropped.
        if (model_.timer <= 0) return;
        // At most one Timer waits in the queue, so a slow handler is not followed by a pile of
        // missed ticks.
        for (const Event& e : events_)
            if (e.kind == EventKind::Timer) return;
        push(EventKind::Timer);
        return;
    case K::Resized:
        // The size came from the peer, so it is not notified back; the program learns of it
        // through Sized.
        model_.size = Size{in.number, in.number2};
        push(EventKind::Sized);
        return;
    case K::ListLines:
        // Gives no event; the new count takes effect with the next PageUp or PageDown, which move
        // by it.
        if (c) c->visibleLines = in.number;
        return;
    }
}

// Looks up a control for the caller named by `what`. An unknown id is reported as misuse and gives
// null, which callers must test if misuse returns.
ControlState* Window::control(Id id, const char* what)
{
    ControlState* c = model_.find(id);
    if (!c) rt_.misuse(std::string(what) + ": window \"" + model_.caption + "\" has no control #" + std::to_string(id));
    return c;
}

// The cast only shares the lookup: the other overload changes nothing in the window, and the
// result is const again.
const ControlState* Window::control(Id id, const char* what) const { return const_cast<Window*>(this)->control(id, what); }

// Without a peer the change stays in the model alone, which is why setters also work before open()
// and after close().
void Window::notify(Change::What what, Id id)
{
    if (peer_) peer_->changed(Change{what, id});
}

// Moving the focus from the program cancels a running acceptAll: the remaining fields are not
// accepted and no Completed follows. No Selected is queued either, unlike when the user moves the
// focus.
void Window::select(Id id)
{
    if (!control(id, "select")) return;
    acceptingAll_ = false;
    acceptQueue_.clear();
    model_.focus = id;
    notify(Change::What::Focus, id);
}

// Controls are searched before menu items, so a control wins if both have the id. The last branch
// calls control() just to report the unknown id.
void Window::setEnabled(Id id, bool on)
{
    if (ControlState* c = model_.find(id)) {
        c->enabled = on;
        notify(Change::What::Control, id);
    } else if (MenuState* m = model_.findMenu(id)) {
        m->enabled = on;
        notify(Change::What::Menu, id);
    } else {
        control(id, on ? "enable" : "disable");
    }
}

void Window::setVisible(Id id, bool on)
{
    if (ControlState* c = model_.find(id)) {
        c->visible = on;
        notify(Change::What::Control, id);
    } else if (MenuState* m = model_.findMenu(id)) {
        m->visible = on;
        notify(Change::What::Menu, id);
    } else {
        control(id, on ? "unhide" : "hide");
    }
}

// Answers from the item's own flag alone; a hidden control can still be enabled.
bool Window::isEnabled(Id id) const
{
    if (const ControlState* c = model_.find(id)) return c->enabled;
    if (const MenuState* m = model_.findMenu(id)) return m->enabled;
    control(id, "isEnabled");
    return false;
}

bool Window::isVisible(Id id) const
{
    if (const ControlState* c = model_.find(id)) return c->visible;
    if (const MenuState* m = model_.findMenu(id)) return m->visible;
    control(id, "isVisible");
    return false;
}

// For menu items only; a check box is set through setValue.
void Window::setChecked(Id menuItem, bool on)
{
    MenuState* m = model_.findMenu(menuItem);
    if (!m) {
        rt_.misuse("setChecked: window \"" + model_.caption + "\" has no menu item #" + std::to_string(menuItem));
        return;
    }
    m->checked = on;
    notify(Change::What::Menu, menuItem);
}

void Window::setText(Id id, std::string text)
{
    if (ControlState* c = model_.find(id)) {
        c->text = std::move(text);
        // An option shows its chosen radio's text.
        if (c->kind == ControlKind::Radio)
            if (ControlState* o = model_.find(c->parent)) model_.redisplay(*o);
        notify(Change::What::Control, id);
    } else if (MenuState* m = model_.findMenu(id)) {
        m->text = std::move(text);
        notify(Change::What::Menu, id);
    } else {
        control(id, "setText");
    }
}

const std::string& Window::text(Id id) const
{
    if (const ControlState* c = model_.find(id)) return c->text;
    if (const MenuState* m = model_.findMenu(id)) return m->text;
    control(id, "text");
    return kEmpty;
}

void Window::setTip(Id id, std::string tip)
{
    if (ControlState* c = model_.find(id)) {
        c->tooltip = std::move(tip);
        notify(Change::What::Control, id);
    } else if (MenuState* m = model_.findMenu(id)) {
        m->tooltip = std::move(tip);
        notify(Change::What::Menu, id);
    } else {
        control(id, "setTip");
    }
}

// Stores the value in the form its kind needs. Kinds without a value are reported and left alone.
// Accepted is not queued, so a handler may call this without setting itself off again.
void Window::setValue(Id id, Value v)
{
    ControlState* c = control(id, "setValue");
    if (!c) return;
    switch (c->kind) {
    case ControlKind::Button:
    case ControlKind::Prompt:
    case ControlKind::Radio:
    case ControlKind::List:
    case ControlKind::Tab:
    case ControlKind::Group:
        rt_.misuse("setValue: the " + controlKindName(c->kind) + " #" + std::to_string(id) + " of \"" +
                   model_.caption + "\" holds no value");
        return;
    case ControlKind::Check:
    case ControlKind::Option:
    case ControlKind::Sheet:
    case ControlKind::Progress:
        // These kinds hold numbers, so the text "1" is stored as 1 and text that is no number as
        // 0.
        c->value = Value(v.asNumber());
        break;
    case ControlKind::DropList: {
        c->value = Value(v.asText());
        auto it = std::find(c->items.begin(), c->items.end(), c->value.text());
        // Positions count from 1: a match at index 2 gives selection 3. Text that is not among the
        // items is still kept as the value, with selection 0.
        c->selection = it == c->items.end() ? 0 : int(it - c->items.begin()) + 1;
        break;
    }
    case ControlKind::Image:
        c->value = Value(v.asText());
        c->pageView = PageView{};
        // Checked only now: if the file appears or goes away later, the flag stays as it is until
        // the value is set again.
        c->imageMissing = c->value.text().empty() || !std::filesystem::exists(c->value.text());
        break;
    default: {
        // A numeric picture stores a number, others store text. Value compares the form as well as
        // the content, so this conversion must come before the comparison below.
        Value now = c->kind != ControlKind::Memo && c->picture.isNumeric() ? Value(v.asNumber()) : Value(v.asText());
        // A form shows its record again after every event: a field whose value stays as it was
        // keeps what the user is typing into it and has not yet left.
        if (typedKind(c->kind) && now == c->value) return;
        c->value = std::move(now);
        break;
    }
    }
    model_.redisplay(*c);
    notify(Change::What::Control, id);
}

// Gives the last accepted or set value; text still being typed is not in it.
Value Window::value(Id id) const
{
    const ControlState* c = control(id, "value");
    return c ? c->value : Value();
}

const std::string& Window::shown(Id id) const
{
    const ControlState* c = control(id, "shown");
    return c ? c->shown : kEmpty;
}

void Window::setPicture(Id id, const std::string& picture)
{
    ControlState* c = control(id, "setPicture");
    if (!c) return;
    c->picture = Picture::parse(picture);
    // A text value "12" set before the picture was numeric becomes the number 12, so that later
    // comparisons in setValue find it equal to 12.
    if (c->picture.isNumeric() && !c->value.isNumber()) c->value = Value(c->value.asNumber());
    model_.redisplay(*c);
    notify(Change::What::Control, id);
}

// The current value is not checked against the new range; it matters when typed text is read next.
// low must not exceed high, because readTyped hands both to std::clamp.
void Window::setRange(Id id, double low, double high)
{
    ControlState* c = control(id, "setRange");
    if (!c) return;
    c->low = low;
    c->high = high;
    notify(Change::What::Control, id);
}

void Window::setStep(Id id, double step)
{
    ControlState* c = control(id, "setStep");
    if (!c) return;
    c->step = step;
    notify(Change::What::Control, id);
}

void Window::setColor(Id id, std::optional<Color> color)
{
    ControlState* c = control(id, "setColor");
    if (!c) return;
    c->color = color;
    notify(Change::What::Control, id);
}

void Window::setBold(Id id, bool on)
{
    ControlState* c = control(id, "setBold");
    if (!c) return;
    c->bold = on;
    notify(Change::What::Control, id);
}

void Window::setPosition(Id id, Rect place)
{
    ControlState* c = control(id, "setPosition");
    if (!c) return;
    c->place = place;
    notify(Change::What::Control, id);
}

void Window::setPage(Id image, PageView view)
{
    ControlState* c = control(image, "setPage");
    if (!c) return;
    if (c->kind != ControlKind::Image) {
        rt_.misuse("setPage: the " + controlKindName(c->kind) + " #" + std::to_string(image) + " of \"" +
                   model_.caption + "\" is not an image");
        return;
    }
    // Setting the image's value resets this view, so the page must be set after the value.
    c->pageView = std::move(view);
    notify(Change::What::Control, image);
}

// Keeps the selected position, not the selected record: row 8 becomes 5 when only 5 rows are left.
// Without a selection the first row is taken, and an empty list ends at 0. References obtained
// from rows() should not be kept across this call.
void Window::setRows(Id list, std::vector<Row> rows)
{
    ControlState* c = control(list, "setRows");
    if (!c) return;
    c->rows = std::move(rows);
    const int n = int(c->rows.size());
    if (c->selection > n) c->selection = n;
    if (c->selection == 0 && n > 0) c->selection = 1;
    notify(Change::What::Control, list);
}

const std::vector<Row>& Window::rows(Id list) const
{
    const ControlState* c = control(list, "rows");
    return c ? c->rows : kNoRows;
}

// Row 0 clears the selection. For controls with items the value follows the selection, so 0 also
// sets it to empty text.
void Window::setSelection(Id list, int row)
{
    ControlState* c = control(list, "setSelection");
    if (!c) return;
    if (c->kind == ControlKind::List) {
        c->selection = std::clamp(row, 0, int(c->rows.size()));
    } else {
        c->selection = std::clamp(row, 0, int(c->items.size()));
        c->value = Value(c->selection > 0 ? c->items[size_t(c->selection - 1)] : std::string());
        model_.redisplay(*c);
    }
    notify(Change::What::Control, list);
}

int Window::selection(Id list) const
{
    const ControlState* c = control(list, "selection");
    return c ? c->selection : 0;
}

int Window::visibleLines(Id list) const
{
    const ControlState* c = control(list, "visibleLines");
    return c ? c->visibleLines : 0;
}

void Window::setThumb(Id list, int position)
{
    ControlState* c = control(list, "setThumb");
    if (!c) return;
    c->thumb = std::clamp(position, 0, 100);
    notify(Change::What::Control, list);
}

void Window::setScrollBar(Id list, bool shown)
{
    ControlState* c = control(list, "setScrollBar");
    if (!c) return;
    c->scrollBar = shown;
    notify(Change::What::Control, list);
}

// The value stays even if the new items lack it, and only the selection is looked up again. Items
// and value can therefore be set in either order.
void Window::setItems(Id id, std::vector<std::string> items)
{
    ControlState* c = control(id, "setItems");
    if (!c) return;
    c->items = std::move(items);
    auto it = std::find(c->items.begin(), c->items.end(), c->value.asText());
    c->selection = it == c->items.end() ? 0 : int(it - c->items.begin()) + 1;
    notify(Change::What::Control, id);
}

void Window::setCaption(std::string caption)
{
    model_.caption = std::move(caption);
    notify(Change::What::Caption);
}

// Zero or less turns the timer off. A Timer event already in the queue is still delivered.
void Window::setTimer(int hundredths)
{
    model_.timer = std::max(0, hundredths);
    notify(Change::What::Timer);
}

// Zones count from 1, and their number is fixed by the model; this call does not add any.
void Window::setStatus(int zone, std::string text)
{
    if (zone < 1 || zone > int(model_.status.size())) {
        rt_.misuse("setStatus: window \"" + model_.caption + "\" has no status zone " + std::to_string(zone));
        return;
    }
    model_.status[size_t(zone - 1)] = std::move(text);
    notify(Change::What::Status, zone);
}

// Unlike setStatus, an unknown zone is not reported and reads as empty.
const std::string& Window::status(int zone) const
{
    if (zone < 1 || zone > int(model_.status.size())) return kEmpty;
    return model_.status[size_t(zone - 1)];
}

// Tells the peer but queues no Sized; that event comes from a Resized input.
void Window::setSize(Size size)
{
    model_.size = size;
    notify(Change::What::Size);
}

// Needs an open window; the misuse answer is 0. The peer's choice is returned directly and does
// not pass through the event queue.
int Window::popup(const std::string& menuText)
{
    if (!peer_) {
        rt_.misuse("popup on the closed window \"" + model_.caption + "\"");
        return 0;
    }
    return peer_->popup(menuText);
}

void Window::display()
{
    if (peer_) peer_->display();
}

}  // namespace ui
