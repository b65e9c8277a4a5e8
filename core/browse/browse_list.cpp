/*
 * Keeps one page of a file's records in memory and shows it as a scrolling list. Events enter
 * through take. Moves beyond the page and rebuilds read through fill, which adds records at one
 * end of page_ and drops them from the other once it is full. They finish in show, which hands the
 * rows to the window and puts the selected record back in the file buffer. Reading changes that
 * buffer and the file's position, so whatever is still needed must be saved before it. A read
 * error sets failed_ for good and closes the window.
 */
#include "core/browse/browse_list.h"

#include "core/app/standard_messages.h"
#include "core/browse/string_thumb_steps.h"
#include "core/browse/thumb_stops.h"
#include "core/lookups/shared_lookups.h"

#include <algorithm>

namespace core {
namespace {

// The driver hint around multi-record reads.
class QuickScan {
public:
    QuickScan(kf::FileBase& file, bool on) : file_(file), on_(on)
    {
        if (on_) static_cast<void>(file_.send("QUICKSCAN=on"));  // a read-ahead hint: nothing depends on its outcome
    }
    // Runs on each way out of fill, so an early return cannot leave the hint switched on.
    ~QuickScan()
    {
        if (on_) static_cast<void>(file_.send("QUICKSCAN=off"));
    }
    // A copy would switch the hint off while the original is still reading.
    QuickScan(const QuickScan&) = delete;
    QuickScan& operator=(const QuickScan&) = delete;

private:
    kf::FileBase& file_;
    bool on_;
};

// Case and trailing blanks do not count: "abc  " equals "ABC".
bool sameUpper(std::string_view a, std::string_view b) { return kf::upper(kf::clip(a)) == kf::upper(kf::clip(b)); }

}  // namespace

// Without key parts field_ stays empty, and the range check, the locator and the thumb positions
// taken from key values are all bypassed.
BrowseList::BrowseList(Handshake& call, ui::Window& window, BrowseSpec description)
    : app_(call.app), call_(call), w_(window), spec_(std::move(description)), use_(spec_.file.use(app_)),
      field_(spec_.key.parts.empty() ? std::nullopt : std::optional<KeyField>(std::in_place, spec_.file.layout, spec_.key))
{
    // Both text thumbs start from the alphabetic stops; buildSteps replaces them only for
    // TextSteps, once the view holds a record.
    for (std::size_t i = 0; i < textStops_.size(); ++i) textStops_[i] = AlphabeticThumbStops[i];
}

BrowseList::~BrowseList() = default;

// ---- events ------------------------------------------------------------------------------

bool BrowseList::take(const ui::Event& e)
{
    if (failed_) return false;
    // Set after a called procedure returns. callButton has already brought the list up to date, so
    // the focus events that come next must not refresh it again; the first event of another kind
    // ends the skipping.
    if (skipGainFocus_) {
        if (e.is(ui::EventKind::GainFocus)) return true;
        skipGainFocus_ = false;
    }
    using K = ui::EventKind;
    switch (e.kind) {
    case K::OpenWindow: open(); return false;
    case K::GainFocus: refresh(); return false;
    case K::Sized: refill(); return false;
    case K::Accepted:
        if (const ListButton* b = button(e.control); b && b->calls) {
            callButton(*b);
            return true;
        }
        return false;
    default: break;
    }
    if (e.control != spec_.list) return false;
    switch (e.kind) {
    case K::NewSelection:
        // The window has already moved the selection, so it is taken over from there; show then
        // puts that row's record in the buffer.
        selection_ = w_.selection(spec_.list);
        show(Move::Stay);
        return false;
    case K::ScrollUp: scrollRow(-1); return true;
    case K::ScrollDown: scrollRow(+1); return true;
    case K::WheelUp: wheel(-1); return true;
    case K::WheelDown: wheel(+1); return true;
    case K::PageUp: scrollPage(-1); return true;
    case K::PageDown: scrollPage(+1); return true;
    case K::ScrollTop: firstPage(); return true;
    case K::ScrollBottom: lastPage(); return true;
    case K::ScrollDrag: drag(e.position); return true;
    case K::AlertKey: return alerted(e);
    default: return false;
    }
}

bool BrowseList::alerted(const ui::Event& e)
{
    switch (e.key) {
    case ui::Key::MouseLeft2:
    case ui::Key::CtrlEnter:
        if (!page_.empty()) pressFirst(ChangeRecord);
        return true;
    case ui::Key::Insert: pressFirst(InsertRecord); return true;
    case ui::Key::Delete:
        if (!page_.empty()) pressFirst(DeleteRecord);
        return true;
    case ui::Key::MouseRight: showMenu(); return true;
    case ui::Key::Printable: locate(e.character); return true;
    default: return false;
    }
}

void BrowseList::open()
{
    kf::ReadingTogether reading(app_.session);
    rangeValue_ = currentRange();
    const Position wanted = spec_.file.file.position();  // before the stops are read
    buildSteps();
    // A list opened for selecting starts at the key values the caller left in the buffer and
    // selects the caller's record if it lands on the page.
    if (call_.request == SelectRecord)
        rebuild(0, wanted);
    else
        firstPage();
}

void BrowseList::refresh()
{
    kf::ReadingTogether reading(app_.session);
    if (failed_) return;
    // A changed range value makes the rows and the stops obsolete, and the old selection has no
    // meaning in the new range, so the list starts again at the top.
    if (spec_.range && !sameUpper(currentRange(), rangeValue_)) {
        rangeValue_ = currentRange();
        buildSteps();
        firstPage();
        return;
    }
    buildSteps();
    if (page_.empty()) {
        firstPage();
        return;
    }
    // A copy, because rebuild empties page_. Its record goes back into the buffer first, so that
    // rebuild can continue from its key values if the record has been deleted meanwhile.
    const Entry selected = page_[std::size_t(selection_ - 1)];
    spec_.file.restore(selected.record);
    rebuild(selected.position, selected.position);
}

void BrowseList::press(ui::Id id) { w_.post(ui::EventKind::Accepted, id); }

const ListButton* BrowseList::button(ui::Id id) const
{
    for (const ListButton& b : spec_.buttons)
        if (b.id == id) return &b;
    return nullptr;
}

void BrowseList::pressFirst(long request)
{
    // Only the first button with this request counts: when it is not usable nothing is pressed,
    // even if a later button has the same request.
    for (const ListButton& b : spec_.buttons) {
        if (b.request != request) continue;
        if (w_.model().isUsable(b.id)) press(b.id);
        return;
    }
}

void BrowseList::showMenu()
{
    if (spec_.menu.empty()) return;
    std::string text;
    for (ui::Id id : spec_.menu) {
        const ListButton* b = button(id);
        // Everything but an insert button needs a selected row. On an empty page, buttons named
        // Insert and Change give "Insert|~Change", the "~" greying the entry.
        const bool needsRow = b && b->request != InsertRecord;
        const bool greyed = (needsRow && page_.empty()) || !w_.model().isUsable(id);
        text += (text.empty() ? "" : "|") + std::string(greyed ? "~" : "") + w_.text(id);
    }
    const int choice = w_.popup(text);
    // The choice counts from 1 in the order of spec_.menu; 0 means that nothing was chosen.
    if (choice > 0 && choice <= int(spec_.menu.size())) press(spec_.menu[std::size_t(choice - 1)]);
}

void BrowseList::callButton(const ListButton& b)
{
    // An insertion starts from an empty buffer. The other requests need the selected record read
    // afresh, and the call is dropped when that fails.
    if (b.request == InsertRecord) {
        spec_.file.file.clearBuffer();
    } else if (!makeCurrent()) {
        return;
    }
    const Position before = selectedPosition();
    const long response = CallProcedure(app_, b.request, b.calls);
    skipGainFocus_ = true;
    // The window may have been closed during the call, and then there is no list left to update.
    if (failed_ || !w_.isOpen()) return;
    const Position saved = spec_.file.file.position();  // reading the stops moves the file
    {
        // The form may have moved the first or the last key value: the stops follow, as after
        // a refresh.
        kf::ReadingTogether reading(app_.session);
        buildSteps();
    }
    if (failed_ || !w_.isOpen()) return;
    // An answer other than RequestCompleted may still have left the buffer or the file elsewhere,
    // so the page is read again around its old first row. Otherwise an insertion moves to the new
    // record and a change stays with the record it edited, even if its key moved.
    if (response != RequestCompleted || b.refills) {
        refill();
    } else if (b.request == InsertRecord) {
        resetTo(saved);
    } else if (b.request == DeleteRecord) {
        // The row is removed before refill so that the rebuild does not look for the deleted
        // record. The selection keeps its row number, or moves to the new last row: row 5 of 5
        // becomes 4.
        if (selection_ > 0) page_.erase(page_.begin() + (selection_ - 1));
        selection_ = std::min(selection_, int(page_.size()));
        refill();
    } else {
        resetTo(before);
    }
    if (w_.isOpen()) w_.select(spec_.list);
}

bool BrowseList::makeCurrent()
{
    if (page_.empty() || failed_) return false;
    kf::FileBase& file = spec_.file.file;
    file.watch();
    // Reads the record from the file by its position, since the copy in page_ may be older than
    // what other stations have written.
    const int e = file.getAt(selectedPosition());
    if (e == kf::Ok) return true;
    if (e == kf::NotFound) {
        // Another station deleted it.
        page_.erase(page_.begin() + (selection_ - 1));
        selection_ = std::min(selection_, int(page_.size()));
        refill();
        return false;
    }
    fail();
    return false;
}

BrowseList::Position BrowseList::selectedPosition() const
{
    return selection_ > 0 ? page_[std::size_t(selection_ - 1)].position : 0;
}

// ---- reading -----------------------------------------------------------------------------

int BrowseList::lines() const { return std::max(1, w_.visibleLines(spec_.list)); }

// A page that is not full hides the scroll bar and keeps the thumb at 0; in fill, a full one loses
// a row for each row added.
bool BrowseList::full() const { return int(page_.size()) >= lines(); }

std::string BrowseList::currentRange() const { return spec_.range ? spec_.range() : std::string(); }

// Only the key field is compared with rangeValue_, the value taken at the last open or refresh,
// not with what the range function would return now.
bool BrowseList::inRange() const
{
    return !spec_.range || !field_ || sameUpper(field_->text(spec_.file.buffer), rangeValue_);
}

int BrowseList::placeAtStart() { return recordOrder() ? spec_.file.file.set() : spec_.file.file.set(spec_.key); }

int BrowseList::placeAtRecord(Position position)
{
    return recordOrder() ? spec_.file.file.setAt(position) : spec_.file.file.setAt(spec_.key, position);
}

// In key order the key values in the buffer decide the place, whether or not a record has them. In
// record order only the file's position can, and a position of 0 means the start.
int BrowseList::placeAtBuffer()
{
    kf::FileBase& file = spec_.file.file;
    if (!recordOrder()) return file.setFrom(spec_.key);
    return file.position() != 0 ? file.setAt(file.position()) : file.set();
}

bool BrowseList::onPage(Position p) const
{
    return std::any_of(page_.begin(), page_.end(), [p](const Entry& e) { return e.position == p; });
}

// Leaving the range and running out of records both count as End. Any other error goes through
// fail, which closes the window.
BrowseList::Read BrowseList::readOne(int dir)
{
    kf::FileBase& file = spec_.file.file;
    const int e = dir > 0 ? file.next() : file.previous();
    if (e == kf::Ok) return inRange() ? Read::Record : Read::End;
    if (e == kf::NoRecord) return Read::End;
    fail();
    return Read::Failed;
}

// Unlike fail, this reports the error and leaves failed_ unset, so the list stays open and the
// caller just gives up its read.
bool BrowseList::placed(int code)
{
    if (code == kf::Ok) return true;
    SaveFileError(app_);
    ShowStandardMessagePlain(app_, 36);
    return false;
}

// Places the view so that reading in `dir` starts at the first (dir > 0) or the last record of
// the key order or range.
bool BrowseList::placeAtEnd(int dir)
{
    kf::FileBase& file = spec_.file.file;
    if (!spec_.range || !field_) return placed(placeAtStart());
    // Range records lie around the point where the other key components are blank (on both
    // sides when a later component descends): walk away from `dir` to the range's edge.
    field_->clearKey(spec_.file.buffer);
    field_->setText(spec_.file.buffer, rangeValue_);
    // The walk below overwrites the buffer, so the key values of the starting point are kept for
    // the case where it finds nothing.
    const std::shared_ptr<const void> point = spec_.file.copy();
    if (!placed(file.setFrom(spec_.key))) return false;
    Position edge = 0;
    while (readOne(-dir) == Read::Record) edge = file.position();
    if (failed_) return false;
    // The last record met inside the range is its edge; placed there, the next read in `dir`
    // begins with that record.
    if (edge != 0) return placed(file.setAt(spec_.key, edge));
    // No range record lies on the far side of the point, so reading in `dir` can start from the
    // point itself.
    spec_.file.restore(point);
    return placed(file.setFrom(spec_.key));
}

// Places the view at a row's record, or at its key values when the record is gone.
bool BrowseList::placeAt(const Entry& e)
{
    // The record's key values must be in the buffer before placeAtBuffer can use them.
    spec_.file.restore(e.record);
    int code = placeAtRecord(e.position);
    if (code == kf::NotFound) code = placeAtBuffer();
    return placed(code);
}

// Reads up to n records in `dir` onto the page, from the page's far end, the start of the
// view in that direction, or where the view was placed. Returns how many it could not read.
int BrowseList::fill(int dir, int n, From from)
{
    if (n <= 0 || failed_) return std::max(n, 0);
    QuickScan quick(spec_.file.file, n > 1);
    // An empty page has no edge row to continue from, so reading starts at the end of the view
    // instead.
    const bool fromStart = from == From::Start || (from == From::Page && page_.empty());
    if (fromStart && !placeAtEnd(dir)) return n;
    if (from == From::Page && !page_.empty() && !placeAt(dir > 0 ? page_.back() : page_.front())) return n;
    // Starting from an end means nothing lies before it. The flag is cleared again below if rows
    // have to leave the page on that side.
    if (fromStart) (dir > 0 ? topReached_ : bottomReached_) = true;

    kf::FileBase& file = spec_.file.file;
    int read = 0;
    Read r = Read::Record;
    while (read < n) {
        r = readOne(dir);
        if (r != Read::Record) break;
        if (onPage(file.position())) continue;  // the row it started from
        Entry e{spec_.file.copy(), file.position(), spec_.row ? spec_.row() : ui::Row{}};
        // Room is made only after a record has been read, so reaching the end never costs the page
        // a row. With 10 full rows and 4 records left below, a page down drops 4 at the top, adds
        // 4 at the bottom and returns 6.
        while (!page_.empty() && full()) {
            if (dir > 0) {
                page_.pop_front();
                topReached_ = false;
            } else {
                page_.pop_back();
                bottomReached_ = false;
            }
        }
        if (dir > 0)
            page_.push_back(std::move(e));
        else
            page_.push_front(std::move(e));
        ++read;
    }
    // One look further tells whether the page now reaches the end.
    while (r == Read::Record && (r = readOne(dir)) == Read::Record && onPage(file.position())) {
    }
    if (r == Read::Failed) return n - read;
    (dir > 0 ? bottomReached_ : topReached_) = r == Read::End;
    return n - read;
}

// Whether anything comes before the first row.
void BrowseList::probeTop()
{
    // A forward fill from the middle of the file says nothing about what lies above, and the thumb
    // needs to know.
    if (page_.empty() || !placeAt(page_.front())) return;
    Read r;
    while ((r = readOne(-1)) == Read::Record && onPage(spec_.file.file.position())) {
    }
    topReached_ = r == Read::End;
}

// Builds the page from the record at `at` (0: at the key values in the buffer) forwards,
// completed backwards when it runs out, and selects the row of `want`, else the record found
// there (the last row when nothing was).
void BrowseList::rebuild(Position at, Position want)
{
    kf::ReadingTogether reading(app_.session);
    if (failed_) return;
    page_.clear();
    topReached_ = bottomReached_ = false;
    const int n = lines();
    // NotFound also serves for `at` 0, so both a missing record and no record lead to the key
    // values in the buffer.
    int code = at != 0 ? placeAtRecord(at) : kf::NotFound;
    if (code == kf::NotFound) code = placeAtBuffer();
    Position found = 0;
    if (placed(code)) {
        const int shortfall = fill(+1, n, From::Here);
        if (failed_) return;
        // The first row read is the record asked for or, if it is gone, the next one in order.
        if (!page_.empty()) found = page_.front().position;
        // Nothing lies at or after the place, so the last page of the view is shown. A part page
        // is completed from above: with 10 lines and 4 records found, up to 6 earlier ones are
        // added in front.
        if (page_.empty()) {
            fill(-1, n, From::Start);
        } else if (shortfall > 0) {
            fill(-1, shortfall, From::Page);
        } else {
            probeTop();
        }
        if (failed_) return;
    }
    selection_ = int(page_.size());
    // `want` is tried after `found`, so it wins when both are on the page. A position of 0 matches
    // no row, and without a match the last row stays selected.
    for (Position p : {found, want})
        for (std::size_t i = 0; i < page_.size(); ++i)
            if (p != 0 && page_[i].position == p) selection_ = int(i) + 1;
    show(Move::Reset);
}

void BrowseList::resetTo(Position position) { rebuild(position, position); }

void BrowseList::resetToBuffer() { rebuild(0, 0); }

void BrowseList::refill()
{
    kf::ReadingTogether reading(app_.session);
    if (failed_) return;
    if (page_.empty()) {
        firstPage();
        return;
    }
    const Position want = selectedPosition();
    // Rebuilding from the first row keeps the page where it was on the screen, while `want` brings
    // the selection back to its record.
    const Entry first = page_.front();
    spec_.file.restore(first.record);
    rebuild(first.position, want);
}

void BrowseList::firstPage()
{
    kf::ReadingTogether reading(app_.session);
    if (failed_) return;
    page_.clear();
    topReached_ = bottomReached_ = false;
    fill(+1, lines(), From::Start);
    selection_ = page_.empty() ? 0 : 1;
    show(Move::Top);
}

void BrowseList::lastPage()
{
    kf::ReadingTogether reading(app_.session);
    if (failed_) return;
    page_.clear();
    topReached_ = bottomReached_ = false;
    fill(-1, lines(), From::Start);
    selection_ = int(page_.size());
    show(Move::Bottom);
}

// ---- moving ------------------------------------------------------------------------------

void BrowseList::scrollRow(int dir)
{
    kf::ReadingTogether reading(app_.session);
    const int rows = int(page_.size());
    // Inside the page only the selection moves. At the edge one record is read and selected; when
    // there is none, the selection stays where it is.
    if (dir < 0 && selection_ > 1) {
        --selection_;
    } else if (dir > 0 && selection_ > 0 && selection_ < rows) {
        ++selection_;
    } else if (fill(dir, 1, From::Page) == 0) {
        selection_ = dir < 0 ? 1 : int(page_.size());
    }
    show(dir < 0 ? Move::Up : Move::Down);
}

// The wheel moves the page a row and leaves the selection on its record; only a record that
// leaves the page hands the selection to the row that takes its place at the edge.
void BrowseList::wheel(int dir)
{
    if (page_.empty()) return;
    const int before = int(page_.size());
    const bool scrolled = fill(dir, 1, From::Page) == 0;
    if (failed_) return;
    // A row read onto a full page pushed one off the other end: the rows moved by one.
    if (scrolled && before == int(page_.size())) selection_ = std::clamp(selection_ - dir, 1, int(page_.size()));
    else if (scrolled && dir < 0) ++selection_;  // a row came on top of a page that was not full
    show(dir < 0 ? Move::Up : Move::Down);
}

void BrowseList::scrollPage(int dir)
{
    kf::ReadingTogether reading(app_.session);
    const int shortfall = fill(dir, lines(), From::Page);
    // Rows that could not be read move the selection instead: with row 3 selected and 6 records
    // missing, a page down selects row 9. When nothing more can be read, it goes to the last or
    // the first row.
    if (!page_.empty()) selection_ = std::clamp(selection_ + dir * shortfall, 1, int(page_.size()));
    show(dir < 0 ? Move::Up : Move::Down);
}

void BrowseList::drag(int position)
{
    kf::ReadingTogether reading(app_.session);
    if (position <= 1) {
        firstPage();
    } else if (position >= 100) {
        lastPage();
    } else if (spec_.thumb == ThumbKind::Fixed || !field_) {
        show(Move::Stay);  // puts the thumb back
    } else {
        field_->clearKey(spec_.file.buffer);
        // The ends 1 and 100 are handled above, so positions 2 to 99 use stops 1 to 98. The list
        // then opens at the first record at or after that key value.
        const std::size_t stop = std::size_t(position - 1);
        if (spec_.thumb == ThumbKind::Alphabetic || spec_.thumb == ThumbKind::TextSteps)
            field_->setText(spec_.file.buffer, kf::clip(textStops_[stop]));
        else
            field_->setNumber(spec_.file.buffer, numberStops_[stop]);
        resetToBuffer();
    }
}

void BrowseList::locate(char32_t c)
{
    kf::ReadingTogether reading(app_.session);
    // Blank, control and non-ASCII characters are ignored, and so is all typing in a list limited
    // to a range.
    if (!spec_.locator || spec_.range || !field_ || page_.empty() || c <= U' ' || c >= 0x7f) return;
    const std::string typed = kf::upper(std::string(1, char(c)));
    auto begins = [&] {
        const std::string key = field_->text(page_[std::size_t(selection_ - 1)].record.get());
        return !key.empty() && kf::upper(key.substr(0, 1)) == typed;
    };
    // Typing the same letter again steps through its records. With Adams, Allen and Baker, "a"
    // goes from Adams to Allen; the next "a" reaches Baker, which does not match, so the code
    // below returns to Adams.
    if (begins()) {
        scrollRow(+1);
        // failed_ is tested first, because a failure empties page_ and begins would then read a
        // row that does not exist.
        if (failed_ || begins()) return;
    }
    field_->clearKey(spec_.file.buffer);
    field_->setText(spec_.file.buffer, typed);  // a numeric key takes the digit as a number
    resetToBuffer();
}

// ---- showing -----------------------------------------------------------------------------

void BrowseList::show(Move m)
{
    if (failed_ || !w_.isOpen()) return;
    std::vector<ui::Row> rows;
    rows.reserve(page_.size());
    for (const Entry& e : page_) rows.push_back(e.shown);
    w_.setRows(spec_.list, std::move(rows));
    // Brings the selection into 1 to the number of rows, or 0 for an empty page; callers may leave
    // it outside after rows have gone.
    selection_ = page_.empty() ? 0 : std::clamp(selection_, 1, int(page_.size()));
    w_.setSelection(spec_.list, selection_);
    // Must come before placeThumb, which takes the key value from the buffer, and fill leaves the
    // last record it read there.
    copySelected();
    placeThumb(m);
    w_.setScrollBar(spec_.list, full());
    if (!spec_.keepButtonsEnabled)
        for (const ListButton& b : spec_.buttons)
            if (b.request != InsertRecord) w_.setEnabled(b.id, !page_.empty());
}

void BrowseList::copySelected()
{
    if (selection_ > 0)
        spec_.file.restore(page_[std::size_t(selection_ - 1)].record);
    else
        spec_.file.file.clearBuffer();
}

void BrowseList::placeThumb(Move m)
{
    // The key tables place the thumb by the selected record's value. Other lists know only whether
    // an end was reached, so anything between shows as 50.
    if (!full()) {
        thumb_ = 0;
    } else if ((spec_.thumb == ThumbKind::Alphabetic || spec_.thumb == ThumbKind::TextSteps) && field_) {
        thumb_ = ThumbForKey(textStops_, field_->text(spec_.file.buffer));
    } else if (spec_.thumb == ThumbKind::Steps && field_) {
        thumb_ = ThumbForKey(numberStops_, field_->number(spec_.file.buffer));
    } else {
        switch (m) {
        case Move::Up: thumb_ = topReached_ ? 0 : 50; break;
        case Move::Down: thumb_ = bottomReached_ ? 100 : 50; break;
        case Move::Top: thumb_ = 0; break;
        case Move::Bottom: thumb_ = 100; break;
        // When both ends are on the page the top wins and the thumb goes to 0.
        case Move::Reset: thumb_ = topReached_ ? 0 : bottomReached_ ? 100 : 50; break;
        case Move::Stay: break;
        }
    }
    w_.setThumb(spec_.list, thumb_);
}

// The table of 100 key values from the first record of the view to the last; an empty view
// leaves it as it was.
void BrowseList::buildSteps()
{
    if ((spec_.thumb != ThumbKind::Steps && spec_.thumb != ThumbKind::TextSteps) || !field_ || failed_) return;
    const std::shared_ptr<const void> kept = spec_.file.copy();
    std::string texts[2];
    double numbers[2] = {0, 0};
    bool found = false;
    // Reading backwards gives the last record, stored at index 1, and reading forwards the first,
    // stored at index 0.
    for (int dir : {-1, +1}) {
        if (!placeAtEnd(dir)) return;
        const Read r = readOne(dir);
        if (r == Read::Failed) return;
        if (r != Read::Record) continue;
        found = true;
        texts[dir > 0 ? 0 : 1] = field_->text(spec_.file.buffer);
        numbers[dir > 0 ? 0 : 1] = field_->number(spec_.file.buffer);
    }
    spec_.file.restore(kept);
    if (spec_.thumb == ThumbKind::Steps) {
        ThumbSteps steps = SetupThumbSteps(numbers[0], numbers[1]);
        for (double& v : numberStops_) v = NextThumbStep(steps);
        return;
    }
    if (!found) return;
    const long length = field_->length();
    StringThumbSteps steps = SetupStringThumbSteps(texts[0], texts[1], length, spec_.stepClasses, 0);
    // Each stop is cut to the length of the key field it will be written into by drag.
    for (std::string& v : textStops_) v = std::string(text::prefix(NextStringThumbStep(steps), std::size_t(length)));
}

void BrowseList::fail()
{
    if (failed_) return;
    // Set before the message is shown, so that the list's methods already return early if they are
    // called from here on.
    failed_ = true;
    ShowRetrievalError(app_, spec_.file.file.label());
    page_.clear();
    selection_ = 0;
    w_.close();
}

}  // namespace core
