// BrowseList: the list part of a list window. It shows the records of one data file in one key
// order, one page at a time (the window's list is page-loaded), and hands the chosen record to
// the procedures its buttons call. A window gives only its data:
//
//   enum { kList = 1, kSelect, kDelete, kInsert, kClose };
//   const ui::WindowSpec kTeamsWindow{
//       .caption = "Team to Edit ...",
//       .controls = {
//           ui::list(kList, {ui::column("Name", 163, "s40"), ui::column("Abbrv", 44, "s8")})
//               .lines(12).pageLoaded().alert(BrowseListKeys),
//           ui::button(kSelect, "&Select").defaultButton(),
//           ui::button(kDelete, "&Delete"),
//           ui::button(kInsert, "&Insert"),
//           ui::button(kClose, "Close"),
//       }};
//
//   void BrowseTeams(App& app)
//   {
//       Handshake call(app);
//       ui::Window w(app.rt, kTeamsWindow);
//       BrowseList list(call, w, {
//           .file = app.Team,
//           .key = records::TM_TMABBRVKEY,
//           .list = kList,
//           .row = [&] { return ui::Row{{app.Team.rec.NAME.str(), app.Team.rec.ABBRV.str()}}; },
//           .thumb = ThumbKind::Alphabetic,
//           .locator = true,
//           .buttons = {{kSelect, ChangeRecord, UpdateTeam},
//                       {kDelete, DeleteRecord, UpdateTeam},
//                       {kInsert, InsertRecord, UpdateTeam}},
//           .menu = {kInsert, kSelect, kDelete},
//       });
//       w.open();
//       while (w.isOpen()) {
//           ui::Event e = w.waitEvent();
//           if (list.take(e)) continue;
//           if (e.accepted(kClose) || e.is(ui::EventKind::CloseWindow)) break;
//       }
//   }
//
// The list holds its file through the use counter while it lives, builds its first page
// when the window opens (around the record in the buffer when called with SelectRecord), and
// handles scrolling, the scroll thumb, the step locator, the context menu, double-click,
// Ctrl+Enter, the Insert and Delete keys, and its buttons: each button re-reads (and watches)
// the selected record or clears the buffer for an insert, calls its procedure with its
// request, and rebuilds the thumb stops (Steps, TextSteps) and the page from the response, as
// opening and gaining the focus do. The record buffer always holds the selected row's record
// (cleared while the page is empty). A read error shows message 35 and closes the window; a
// view that cannot be placed on its key shows message 36.
//
// `row` builds the shown cells from the record buffer right after each read; it may look up
// other files but must not read the list's own file.
//
// Each page load reads together (kf::ReadingTogether): every file it reads, its own and those
// `row` looks up, is locked once for the load and let go when the page is shown; the button
// procedures, which write, run outside it.
#pragma once

#include "core/browse/handshake.h"
#include "core/browse/key_field.h"
#include "core/browse/record_file.h"
#include "ui/window.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core {

// The keys and clicks a browse list reacts to; give them to the list control's alert().
inline const std::vector<ui::Key> BrowseListKeys{ui::Key::MouseLeft2, ui::Key::CtrlEnter, ui::Key::MouseRight,
                                                 ui::Key::Insert,     ui::Key::Delete,    ui::Key::Printable};

// A button of the list. Select and Change buttons pass ChangeRecord. A button whose `calls` is
// empty is the window's to handle; the list still enables it by the empty-page rule, greys it
// in the context menu and presses it for the keys above.
struct ListButton {
    ui::Id id = 0;
    long request = ChangeRecord;
    std::function<void(App&)> calls{};
    // After the call the page is read again from its first row with the same record selected,
    // however the call ended (a list whose inserts keep the selection where it was).
    bool refills = false;
};

enum class ThumbKind {
    Fixed,       // 0 at the top, 50 in between, 100 at the bottom; dragging goes to the ends only
    Alphabetic,  // the 100 AlphabeticThumbStops over a text key
    Steps,       // 100 evenly spaced values between the first and last key value (a numeric key)
    TextSteps,   // 100 text values between the first and last key value (string_thumb_steps.h)
};

// The key of a list that shows its file's records in the order they were stored, not in a key
// order: `.key = RecordOrder`. Such a list has a Fixed thumb, no range and no locator.
inline const kf::KeyDecl RecordOrder{"record order", {}, kf::Dup};

struct BrowseSpec {
    RecordFile file;
    const kf::KeyDecl& key;  // or RecordOrder
    ui::Id list = 0;
    std::function<ui::Row()> row;
    // The range value, read when the list is reset; only records whose first key component
    // equals it (in upper case) are shown. Empty: the whole key.
    std::function<std::string()> range{};
    ThumbKind thumb = ThumbKind::Fixed;
    long stepClasses = 1;  // TextSteps: the characters admitted (ThumbCharClass), upper-case letters
    bool locator = false;  // a printable key steps through the first characters of the key
    std::vector<ListButton> buttons{};
    std::vector<ui::Id> menu{};       // the context menu's buttons, in order; empty: no menu
    bool keepButtonsEnabled = false;  // else buttons that need a row are disabled on an empty page
};

class BrowseList {
public:
    using Position = kf::FileBase::Position;

    BrowseList(Handshake& call, ui::Window& window, BrowseSpec description);
    ~BrowseList();
    BrowseList(const BrowseList&) = delete;
    BrowseList& operator=(const BrowseList&) = delete;

    // Does the list's part of an event. True when the event was the list's alone; opening,
    // gaining the focus, resizing and new selections return false after the list has
    // done its part, so the window may add its own.
    bool take(const ui::Event& e);

    // What opening and gaining the focus do: the first page of a changed range, else the
    // page around the selected record.
    void refresh();
    // The page around a record: at its position (its key values in the buffer stand in when
    // it is gone), completed backwards near the end; that record selected.
    void resetTo(Position position);
    // The page at the key values in the buffer (the first record at or after them).
    void resetToBuffer();
    // The page read again from its first row, keeping the selected record selected.
    void refill();
    void firstPage();
    void lastPage();
    // Reads the selected record again, watched; false when there is none (a record another
    // station deleted is taken off the page).
    bool makeCurrent();
    // Acts as if the button were pressed.
    void press(ui::Id button);
    // What a list button does: make current or clear, call, rebuild the page.
    void callButton(const ListButton& button);

    bool empty() const { return page_.empty(); }
    int selection() const { return selection_; }
    Position selectedPosition() const;
    int thumb() const { return thumb_; }

private:
    struct Entry {
        std::shared_ptr<const void> record;
        Position position = 0;
        ui::Row shown;
    };
    enum class Read { Record, End, Failed };
    enum class From { Page, Start, Here };
    enum class Move { Up, Down, Top, Bottom, Reset, Stay };

    void open();
    bool alerted(const ui::Event& e);
    bool recordOrder() const { return &spec_.key == &RecordOrder; }
    // The view placed at the start of its order, at a record, and at the record the buffer holds.
    int placeAtStart();
    int placeAtRecord(Position position);
    int placeAtBuffer();
    int lines() const;
    bool full() const;
    std::string currentRange() const;
    bool inRange() const;
    bool onPage(Position p) const;
    Read readOne(int dir);
    bool placed(int code);
    bool placeAtEnd(int dir);
    bool placeAt(const Entry& e);
    int fill(int dir, int n, From from);
    void probeTop();
    void rebuild(Position at, Position want);
    void scrollRow(int dir);
    void wheel(int dir);
    void scrollPage(int dir);
    void drag(int position);
    void locate(char32_t c);
    void showMenu();
    void pressFirst(long request);
    const ListButton* button(ui::Id id) const;
    void show(Move m);
    void copySelected();
    void placeThumb(Move m);
    void buildSteps();
    void fail();

    App& app_;
    Handshake& call_;
    ui::Window& w_;
    BrowseSpec spec_;
    std::unique_ptr<FileUse> use_;
    std::optional<KeyField> field_;  // none in record order
    std::deque<Entry> page_;
    int selection_ = 0;
    int thumb_ = 0;
    bool topReached_ = false;     // the first row is the first record of the view
    bool bottomReached_ = false;  // the last row is the last record of the view
    bool failed_ = false;
    bool skipGainFocus_ = false;  // the list's own call just returned and rebuilt the page
    std::string rangeValue_;
    std::array<std::string, 100> textStops_{};
    std::array<double, 100> numberStops_{};
};

}  // namespace core
