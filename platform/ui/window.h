// Window: one open window, driven by its procedure's own event loop. The main header of
// the UI runtime; a window procedure looks like this:
//
//   enum { kList = 1, kSelect, kClose };
//   const ui::WindowSpec kSelectMatchWindow{
//       .caption = "Select Match",
//       .controls = {
//           ui::list(kList, {ui::column("Match", 30, "n6", ui::Align::Center),
//                            ui::column("Wt", 24, "s5", ui::Align::Center),
//                            ui::column("1st Time", 36, "t3b", ui::Align::Center, ui::colors::Red)})
//               .lines(12).pageLoaded().alert({ui::Key::MouseLeft2, ui::Key::CtrlEnter}),
//           ui::button(kSelect, "&Select").defaultButton(),
//           ui::button(kClose, "Close"),
//       }};
//
//   void SelectMatch(App& app)
//   {
//       ui::Window w(app.ui, kSelectMatchWindow);
//       w.open();
//       for (;;) {
//           ui::Event e = w.waitEvent();
//           if (e.is(ui::EventKind::OpenWindow) || e.is(ui::EventKind::GainFocus)) {
//               w.setRows(kList, readQueuePage(app));  // one ui::Row per match
//           } else if (e.accepted(kSelect) || e.alert(ui::Key::MouseLeft2)) {
//               EnterMatchResults(app);                 // opens its window over this one
//           } else if (e.accepted(kClose) || e.is(ui::EventKind::CloseWindow)) {
//               break;
//           }
//           w.setEnabled(kSelect, !w.rows(kList).empty());
//       }
//   }  // the window closes when w goes out of scope
//
// Windows stack: a procedure called from an event opens its window over this one, and
// only the top window receives events; when it closes, this window gets GainFocus.
// The close box gives CloseWindow but closes nothing: the procedure decides.
//
// Entries check typed text against their picture: text that does not fit is refused with
// a beep, the field shows its old value again and keeps the focus; no Accepted follows.
// acceptAll() then sends Accepted for every usable field in screen order (refusing and
// stopping like that at a field that does not fit, or when the procedure select()s a field
// from its Accepted) and finally Completed.
//
// Pressing a button first moves the focus to it (Selected, when it did not have it), then
// gives Accepted; windows whose buttons act on receiving the focus act on Selected.
//
// Page-loaded lists hold only the page the procedure gives them: moving past the first or
// last row, paging and the scroll bar give ScrollUp, ScrollDown, PageUp, PageDown,
// ScrollTop, ScrollBottom and ScrollDrag, the mouse wheel WheelUp and WheelDown (a row each,
// the selection staying), and the procedure reads the next page. Other lists hold all their
// rows and scroll by themselves.
//
// Every setter takes a control id; enable/disable/hide/unhide/setText also take menu ids
// (a menu's state applies to its items). An unknown id is reported through
// Runtime::misuse (a failed test under the scripted backend).
#pragma once

#include "ui/event.h"
#include "ui/runtime.h"
#include "ui/window_model.h"
#include "ui/window_peer.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Window {
public:
    Window(Runtime& rt, const WindowSpec& windowSpec);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void open();
    void close();
    bool isOpen() const { return peer_ != nullptr; }

    // The next event: posted events first, then acceptAll's, then the user's.
    Event waitEvent();
    void post(const Event& e);
    void post(EventKind kind, Id control = 0);
    void acceptAll();
    bool isAcceptingAll() const { return acceptingAll_; }
    // Whether a field holds typing the user has not yet left it with: text that reads as
    // another value than the field's, or as none.
    bool holdsUnacceptedTyping();

    // Focus.
    void select(Id control);
    Id focus() const { return model_.focus; }

    // States of controls and menus.
    void enable(Id id) { setEnabled(id, true); }
    void disable(Id id) { setEnabled(id, false); }
    void setEnabled(Id id, bool on);
    void hide(Id id) { setVisible(id, false); }
    void unhide(Id id) { setVisible(id, true); }
    void setVisible(Id id, bool on);
    bool isEnabled(Id id) const;  // its own state, not counting the controls around it
    bool isVisible(Id id) const;
    void setChecked(Id menuItem, bool on);

    // Texts and values.
    void setText(Id id, std::string text);  // caption, label, radio or tab text, menu text
    const std::string& text(Id id) const;
    void setTip(Id id, std::string tip);
    void setValue(Id id, Value v);          // a radio's value for an option, a file for an image
    Value value(Id id) const;
    double number(Id id) const { return value(id).asNumber(); }
    std::string valueText(Id id) const { return value(id).asText(); }
    const std::string& shown(Id id) const;  // the value as the control shows it
    void setPicture(Id id, const std::string& picture);
    void setRange(Id id, double low, double high);  // spins and progress bars
    void setStep(Id id, double step);
    void setColor(Id id, std::optional<Color> color);
    void setBold(Id id, bool on);
    void setPosition(Id id, Rect place);
    // An image control shows a printed page (a null page: its file again).
    void setPage(Id image, PageView view);

    // Lists, drop lists and combos.
    void setRows(Id list, std::vector<Row> rows);
    const std::vector<Row>& rows(Id list) const;
    void setSelection(Id list, int row);  // 1-based, 0 for none; also drop-list items
    int selection(Id list) const;
    int visibleLines(Id list) const;
    void setThumb(Id list, int position);  // 0..100
    void setScrollBar(Id list, bool shown);
    void setItems(Id dropOrCombo, std::vector<std::string> items);

    // The window itself.
    void setCaption(std::string caption);
    const std::string& caption() const { return model_.caption; }
    void setTimer(int hundredths);
    int timer() const { return model_.timer; }
    void setStatus(int zone, std::string text);  // zones count from 1
    const std::string& status(int zone) const;
    void setSize(Size size);
    // A pop-up menu (see dialogs.h); returns the chosen item's number, 0 when dismissed.
    int popup(const std::string& menuText);
    // Paint now: for windows that show progress from a loop without waiting for events.
    void display();

    const WindowModel& model() const { return model_; }
    WindowModel& modelForBackend() { return model_; }
    Runtime& runtime() const { return rt_; }

private:
    friend class Runtime;
    ControlState* control(Id id, const char* what);
    const ControlState* control(Id id, const char* what) const;
    void notify(Change::What what, Id id = 0);
    void apply(const Input& in);
    void refuse(ControlState& c);
    std::optional<Value> readTyped(const ControlState& c, const std::string& text) const;
    void stepAcceptAll();
    void push(EventKind kind, Id control = 0);
    void gainFocus();

    Runtime& rt_;
    WindowModel model_;
    std::unique_ptr<WindowPeer> peer_;
    std::deque<Event> events_;
    std::deque<Input> inputs_;
    bool acceptingAll_ = false;
    std::deque<Id> acceptQueue_;
};

}  // namespace ui
