// Band reports: a page header, nested groups that break on a value, detail bands of a
// fixed height and a page footer, laid out into a Document record by record.
//
//   struct Line { std::string team; std::string text; };
//
//   print::Report<Line> report({print::letterPortrait, {1000, 2000, 6000, 8000}}, "Team List");
//
//   auto& header = report.pageHeader({1000, 1000, 6000, 1000});
//   header.text({0, 0, 6000, 200}, print::bold(print::serif(12)), print::Align::Centre, tournamentName);
//   header.text({0, 448, 6000, 200}, print::sans(10), print::Align::Left,
//               [](const Line& l) { return l.team; });      // the team of the page's first line
//
//   auto& team = report.groupOn([](const Line& l) { return l.team; });
//   team.header(250).text({0, 0, 4000, 200}, print::bold(print::sans(10)), print::Align::Left,
//                         [](const Line& l) { return l.team; });
//   team.footer(52).pageAfter();                             // every team on a page of its own
//
//   auto& detail = report.detail(167);
//   detail.text({208, 0, 5708, 167}, print::fixed(10), print::Align::Left,
//               [](const Line& l) { return l.text; });
//
//   for (const Line& l : lines) report.print(l);             // or in batches: record_feed.h
//   print::Document doc = report.finish();                   // no lines, no pages
//
// Rules of the layout:
// - A page starts when a band is to be printed and no page is open. The page header and
//   footer are drawn at their own areas then, with the values of the record whose band
//   begins the page.
// - A band that does not fit below what the page already holds goes to a new page.
// - Groups nest in the order they are declared (the first is the outermost). When a
//   group's value changes, the footers of it and of every group inside it are printed
//   with the group's last record, then their headers with the new record. A group header
//   is kept on the page of the detail that follows it.
// - With pageBreakOn, a change of that value ends the page (after the group footers).
// - A band marked pageAfter() ends its page; the next band begins a new one. No band, no
//   page: a report without records has no pages.
// - Controls are drawn as they stand when their band is printed: hide(), unhide() and
//   moveTo() between records change what follows. A hidden control keeps its space.
#pragma once

#include "print/document.h"
#include "print/font.h"
#include "print/geometry.h"
#include "print/page_flow.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace print {

template <class Record>
class Band;

// One thing a band draws: a text, a line, a box or an image, placed within its band.
template <class Record>
class Control {
public:
    using Value = std::function<std::string(const Record&)>;
    using Condition = std::function<bool(const Record&)>;

    void hide() { hidden_ = true; }
    void unhide() { hidden_ = false; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    bool hidden() const { return hidden_; }

    // Puts the control's top-left corner (a line's start) at `topLeft` within its band.
    void moveTo(Point topLeft);
    Point position() const;

    // Draws the control only for records that meet the condition (an underline drawn
    // where the record says so); hide() still wins.
    Control& showWhen(Condition condition)
    {
        condition_ = std::move(condition);
        return *this;
    }

private:
    friend class Band<Record>;
    Control(Item item, Value value) : item_(std::move(item)), value_(std::move(value)) {}

    bool drawnFor(const Record& record) const { return !hidden_ && (!condition_ || condition_(record)); }
    Item placed(const Record& record, Point origin) const;

    Item item_;    // within the band; a text control's text when it has no value function
    Value value_;
    Condition condition_;
    bool hidden_ = false;
};

// A strip of the page of a fixed height, drawn once per record it is printed for.
template <class Record>
class Band {
public:
    using Value = typename Control<Record>::Value;

    // Width 0: as wide as the report's body.
    explicit Band(Mils height, Mils width = 0) : height_(height), width_(width) {}

    Control<Record>& text(Rect box, Font font, Align align, Value value)
    {
        return add(TextItem{box, {}, font, align}, std::move(value));
    }
    Control<Record>& text(Rect box, Font font, Align align, std::string literal)
    {
        return add(TextItem{box, std::move(literal), font, align}, nullptr);
    }
    Control<Record>& line(Point from, Point to, Mils stroke = thinLine)
    {
        return add(LineItem{from, to, stroke}, nullptr);
    }
    Control<Record>& box(Rect rect, Mils stroke = thinLine) { return add(BoxItem{rect, stroke}, nullptr); }
    Control<Record>& image(Rect rect, std::filesystem::path file)
    {
        return add(ImageItem{rect, std::move(file)}, nullptr);
    }

    // After this band is printed the page ends.
    Band& pageAfter(bool on = true)
    {
        pageAfter_ = on;
        return *this;
    }

    Mils height() const { return height_; }
    Mils width() const { return width_; }
    bool hasPageAfter() const { return pageAfter_; }

    void render(const Record& record, Point origin, Page& page) const
    {
        for (const Control<Record>& c : controls_)
            if (c.drawnFor(record)) page.add(c.placed(record, origin));
    }

private:
    Control<Record>& add(Item item, Value value)
    {
        controls_.push_back(Control<Record>(std::move(item), std::move(value)));
        return controls_.back();
    }

    Mils height_;
    Mils width_;
    bool pageAfter_ = false;
    std::deque<Control<Record>> controls_;  // a deque keeps the references handed out valid
};

template <class Record>
class Report;

// A run of records with the same value of `key`, with an optional header and footer.
template <class Record>
class Group {
public:
    using Key = std::function<std::string(const Record&)>;

    explicit Group(Key key) : key_(std::move(key)) {}

    Band<Record>& header(Mils height, Mils width = 0) { return header_.emplace(height, width); }
    Band<Record>& footer(Mils height, Mils width = 0) { return footer_.emplace(height, width); }

private:
    friend class Report<Record>;
    Key key_;
    std::optional<Band<Record>> header_;
    std::optional<Band<Record>> footer_;
};

template <class Record>
class Report {
public:
    using Key = std::function<std::string(const Record&)>;

    explicit Report(PageFrame frame, std::string title = {}) : flow_(frame), title_(std::move(title)) {}
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // The page header and footer, each declared once; their areas are on the paper (from
    // its corner) and their controls are placed within them.
    Band<Record>& pageHeader(Rect area) { return placedBand(pageHeader_, area); }
    Band<Record>& pageFooter(Rect area) { return placedBand(pageFooter_, area); }

    // A detail band; the first one declared is the one print(record) uses.
    Band<Record>& detail(Mils height, Mils width = 0) { return details_.emplace_back(height, width); }

    // A group inside the groups declared before it.
    Group<Record>& groupOn(Key key)
    {
        Group<Record>& group = groups_.emplace_back(std::move(key));
        levels_.push_back({group.key_, &group});
        return group;
    }

    // A new page whenever this value differs from the previous record's. It is the
    // outermost break: its change also closes every group.
    void pageBreakOn(Key key) { levels_.insert(levels_.begin(), Level{std::move(key), nullptr}); }

    void print(const Record& record) { print(record, details_.empty() ? emptyDetail_ : details_.front()); }
    void print(const Record& record, const Band<Record>& detail);

    // Closes the open groups and the last page; returns the pages, and the report is
    // ready for another run.
    Document finish();

    std::size_t pageCount() const { return flow_.pageCount(); }

private:
    struct Level {
        Key key;
        Group<Record>* group;  // null for the page-break value
    };
    struct PlacedBand {
        Band<Record> band;
        Point origin;
    };

    Band<Record>& placedBand(std::optional<PlacedBand>& slot, Rect area)
    {
        return slot.emplace(PlacedBand{Band<Record>(area.height, area.width), area.topLeft()}).band;
    }

    void closeGroupsFrom(std::size_t level);
    void printBand(const Band<Record>& band, const Record& record);
    void startPage(const Record& record);

    PageFlow flow_;
    std::string title_;
    std::optional<PlacedBand> pageHeader_;
    std::optional<PlacedBand> pageFooter_;
    std::deque<Band<Record>> details_;
    std::deque<Group<Record>> groups_;
    std::vector<Level> levels_;  // outermost first
    Band<Record> emptyDetail_{0};

    std::optional<Record> last_;    // the record printed last: group footers show it
    std::vector<std::string> values_;  // the break values of last_, one per level
};

// ---------------------------------------------------------------------------------------

template <class Record>
void Control<Record>::moveTo(Point topLeft)
{
    std::visit(
        [&](auto& item) {
            using T = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<T, LineItem>) {
                Point by{topLeft.x - item.from.x, topLeft.y - item.from.y};
                item.from = item.from + by;
                item.to = item.to + by;
            } else if constexpr (std::is_same_v<T, TextItem>) {
                item.box.x = topLeft.x;
                item.box.y = topLeft.y;
            } else {
                item.rect.x = topLeft.x;
                item.rect.y = topLeft.y;
            }
        },
        item_);
}

template <class Record>
Point Control<Record>::position() const
{
    return std::visit(
        [](const auto& item) -> Point {
            using T = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<T, LineItem>) return item.from;
            else if constexpr (std::is_same_v<T, TextItem>) return item.box.topLeft();
            else return item.rect.topLeft();
        },
        item_);
}

template <class Record>
Item Control<Record>::placed(const Record& record, Point origin) const
{
    Item item = item_;
    std::visit(
        [&](auto& i) {
            using T = std::decay_t<decltype(i)>;
            if constexpr (std::is_same_v<T, LineItem>) {
                i.from = i.from + origin;
                i.to = i.to + origin;
            } else if constexpr (std::is_same_v<T, TextItem>) {
                i.box = i.box.movedBy(origin);
                if (value_) i.text = value_(record);
            } else {
                i.rect = i.rect.movedBy(origin);
            }
        },
        item);
    return item;
}

template <class Record>
void Report<Record>::print(const Record& record, const Band<Record>& detail)
{
    std::vector<std::string> values;
    values.reserve(levels_.size());
    for (const Level& level : levels_) values.push_back(level.key(record));

    std::size_t opensFrom = 0;
    if (last_) {
        while (opensFrom < levels_.size() && values[opensFrom] == values_[opensFrom]) ++opensFrom;
        closeGroupsFrom(opensFrom);
        bool pageValueChanged = opensFrom == 0 && !levels_.empty() && !levels_.front().group;
        if (pageValueChanged && flow_.pageOpen()) flow_.endPage();
    }
    values_ = std::move(values);

    std::vector<const Band<Record>*> headers;
    Mils needed = detail.height();
    for (std::size_t i = opensFrom; i < levels_.size(); ++i) {
        if (levels_[i].group && levels_[i].group->header_) {
            headers.push_back(&*levels_[i].group->header_);
            needed += headers.back()->height();
        }
    }
    if (!headers.empty() && flow_.pageOpen() && !flow_.pageEmpty() && !flow_.fits(0, needed)) flow_.endPage();
    for (const Band<Record>* header : headers) printBand(*header, record);
    printBand(detail, record);
    last_ = record;
}

template <class Record>
void Report<Record>::closeGroupsFrom(std::size_t level)
{
    for (std::size_t i = levels_.size(); i-- > level;)
        if (levels_[i].group && levels_[i].group->footer_) printBand(*levels_[i].group->footer_, *last_);
}

template <class Record>
void Report<Record>::printBand(const Band<Record>& band, const Record& record)
{
    if (!flow_.pageOpen()) {
        startPage(record);
    } else if (!flow_.pageEmpty() && !flow_.fits(band.width(), band.height())) {
        flow_.endPage();
        startPage(record);
    }
    Point origin = flow_.place(band.width(), band.height());
    band.render(record, origin, flow_.page());
    if (band.hasPageAfter()) flow_.endPage();
}

template <class Record>
void Report<Record>::startPage(const Record& record)
{
    Page& page = flow_.startPage();
    if (pageHeader_) pageHeader_->band.render(record, pageHeader_->origin, page);
    if (pageFooter_) pageFooter_->band.render(record, pageFooter_->origin, page);
}

template <class Record>
Document Report<Record>::finish()
{
    if (last_) closeGroupsFrom(0);
    if (flow_.pageOpen()) flow_.endPage();
    last_.reset();
    values_.clear();
    return flow_.takeDocument(title_);
}

}  // namespace print
