// The Qt face of a list control: a QTreeWidget with columns, and for page-loaded lists a
// scroll bar of its own whose thumb the procedure sets (the page never scrolls by itself).
// Its columns share the list's width by what they hold, and a text too long for its cell is
// cut at the cell's edge, never shortened with an ellipsis.
#pragma once

#include "ui/event.h"
#include "ui/window_model.h"

#include <QScrollBar>
#include <QTreeWidget>
#include <QWidget>

#include <functional>

namespace ui::qt {

class QtList : public QWidget {
public:
    struct Handlers {
        std::function<void(int row)> rowChosen;      // a click or Qt's own move selected row
        std::function<void(Key key)> moveKey;        // Up, Down, PageUp, ... : the runtime moves or scrolls
        std::function<bool(Key key, char32_t c)> alertKey;  // true when the window wants it
        std::function<void(EventKind kind)> scroll;  // scroll bar and wheel of a page-loaded list
        std::function<void(int thumb)> drag;
        std::function<void(int lines)> linesChanged;
    };

    QtList(QWidget* parent, const ControlState& c, double unitX, Handlers handlers);
    ~QtList() override;
    void sync(const WindowModel& m, const ControlState& c);
    QTreeWidget* tree() const { return tree_; }
    // The rows that fit in the list as it is laid out now; measurable() when it is laid out.
    int linesShown() const;
    bool measurable() const;
    // Nothing the list does from now on reaches the handlers: its window is going away.
    void detach();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int rowHeight() const;
    void reportLines();
    void measureTexts();
    void fitColumns();

    // A column's room in pixels: as the window designed it, the most its picture's characters
    // take, and what its widest text so far takes.
    struct ColumnRoom {
        int designed = 0;
        int most = 0;
        int needed = 0;
    };

    QTreeWidget* tree_;
    QScrollBar* bar_ = nullptr;
    Handlers on_;
    bool pageLoaded_;
    bool syncing_ = false;
    int lastLines_ = 0;
    int wheelDelta_ = 0;  // the wheel's turn not yet a notch
    int emptyRowHeight_ = 0;  // a row's height measured before the list holds any
    std::vector<Row> shownRows_;
    bool firstSync_ = true;
    std::vector<ColumnRoom> columns_;
    int textMargin_ = 0;      // a cell's margins around its text
    bool fits_ = true;        // false: a chart, whose cells keep their widths so that its lines join
    bool userSized_ = false;  // the user has taken the column edges in hand
};

}  // namespace ui::qt
