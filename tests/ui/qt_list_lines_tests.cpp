// A page-loaded list holds only the rows the procedure loads, as many as the list says it
// shows: that count must be the rows that fit, from the first show and after every reload.
#include "qt_backend_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>

#include <algorithm>

namespace {

using testing_support::QtBackend;

enum { kLinesList = 1, kLinesOk };

std::vector<ui::Row> rowsFrom(int first, int count)
{
    std::vector<ui::Row> rows;
    for (int n = first; n < first + count; ++n) rows.push_back(ui::Row{{"Record " + std::to_string(n)}});
    return rows;
}

// The rows of the tree that are wholly in view, and whether one more would have fitted.
struct Shown {
    int whole = 0;
    bool roomForMore = false;
};
Shown shownRows(QTreeWidget* tree)
{
    Shown s;
    const QRect view = tree->viewport()->rect();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (view.contains(tree->visualItemRect(tree->topLevelItem(i)))) ++s.whole;
    const int rowHeight = tree->topLevelItemCount() > 0 ? tree->visualItemRect(tree->topLevelItem(0)).height() : 1;
    s.roomForMore = (s.whole + 1) * rowHeight <= view.height();
    return s;
}

TEST_F(QtBackend, APageLoadedListIsFullFromItsFirstShowAndAfterEveryReload)
{
    const ui::WindowSpec windowSpec{
        .caption = "Select Round ...",
        .controls = {ui::list(kLinesList, {ui::column("Name", 124, "s30")}).lines(12).pageLoaded(), ui::button(kLinesOk, "&Ok")}};
    ui::Window w(*runtime, windowSpec);
    w.open();
    QWidget* shown = runtime->widgetOf(w);
    ASSERT_NE(shown, nullptr);
    auto* tree = find<QTreeWidget>(shown);
    auto* ok = find<QPushButton>(shown, "&Ok");
    ASSERT_TRUE(tree && ok);

    // What a browse list does: load as many rows as the list shows, then wait for the user.
    auto reload = [&](int first) {
        w.setRows(kLinesList, rowsFrom(first, w.visibleLines(kLinesList)));
        const Shown s = shownRows(tree);
        EXPECT_EQ(s.whole, tree->topLevelItemCount()) << "every loaded row is in view";
        EXPECT_FALSE(s.roomForMore) << "the list holds " << s.whole << " rows and has room for more";
        EXPECT_GE(s.whole, 12);
    };
    auto userPressesOk = [&] {
        QTimer::singleShot(0, ok, [ok] { ok->click(); });
        loop(w, kLinesOk);
    };

    ASSERT_EQ(w.waitEvent().kind, ui::EventKind::OpenWindow);
    reload(1);
    userPressesOk();
    reload(13);  // once the window has waited, as after Set All, Insert or a scroll
    userPressesOk();
    reload(25);

    // A taller window shows more rows, and says so before the procedure reloads.
    QTimer::singleShot(0, shown, [shown] { shown->resize(shown->width(), shown->height() + 120); });
    for (ui::Event e = w.waitEvent(); !e.is(ui::EventKind::Sized); e = w.waitEvent()) {
    }
    const int before = tree->topLevelItemCount();
    reload(1);
    EXPECT_GT(tree->topLevelItemCount(), before);
    screenshot(shown, "page_loaded_list.png");
}

// The mouse wheel over a page-loaded list asks for the rows a notch scrolls (a turn of a
// touchpad adds up to a notch first), leaving the selection alone; it never moves the
// selection as the arrow keys do.
TEST_F(QtBackend, TheWheelOverAPageLoadedListScrollsItsRowsAndLeavesTheSelection)
{
    ui::Window w(*runtime, {.caption = "New Tourney ...",
                            .controls = {ui::list(kLinesList, {ui::column("Format", 124, "s30")}).lines(8).pageLoaded(),
                                         ui::button(kLinesOk, "&Ok")}});
    w.open();
    QWidget* shown = runtime->widgetOf(w);
    ASSERT_NE(shown, nullptr);
    auto* tree = find<QTreeWidget>(shown);
    auto* ok = find<QPushButton>(shown, "&Ok");
    ASSERT_TRUE(tree && ok);
    ASSERT_EQ(w.waitEvent().kind, ui::EventKind::OpenWindow);
    w.setRows(kLinesList, rowsFrom(1, w.visibleLines(kLinesList)));
    w.setSelection(kLinesList, 2);

    auto turn = [&](int delta) {
        const QPoint at = tree->viewport()->rect().center();
        QWheelEvent wheel(at, tree->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(tree->viewport(), &wheel);
    };
    turn(-120);           // a notch down
    turn(60);             // half a notch up: nothing yet
    turn(60);             // the other half
    QTimer::singleShot(0, ok, [ok] { ok->click(); });
    std::vector<std::string> seen = loop(w, kLinesOk);
    seen.erase(std::remove_if(seen.begin(), seen.end(),
                              [](const std::string& e) { return e.starts_with("Selected") || e.starts_with("Accepted"); }),
               seen.end());
    const int lines = QApplication::wheelScrollLines();
    std::vector<std::string> expected(std::size_t(lines), "WheelDown #1");
    expected.insert(expected.end(), std::size_t(lines), "WheelUp #1");
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(w.selection(kLinesList), 2);
}

// The seeding charts draw their bracket lines with box characters in the terminal face: a cell
// holds its picture's characters whole, and a line cut at a cell's edge ends there, with no
// ellipsis to break it.
TEST_F(QtBackend, AChartInTheTerminalFaceShowsItsLinesWholeWithoutAnEllipsis)
{
    std::string rule;
    for (int i = 0; i < 30; ++i) rule += "\u2500";
    ui::Window w(*runtime, {.caption = "Automatic Seeding ...",
                            .controls = {ui::list(kLinesList, {ui::column("", 80, "s20"), ui::column("", 4, "s1"),
                                                          ui::column("", 20, "s5")})
                                             .noHeadings()
                                             .pageLoaded()
                                             .lines(8)
                                             .font("Terminal")
                                             .at(4, 4, 160, 80),
                                         ui::button(kLinesOk, "&Ok").at(170, 4, 40, 14)}});
    w.open();
    QWidget* shown = runtime->widgetOf(w);
    ASSERT_NE(shown, nullptr);
    auto* tree = find<QTreeWidget>(shown);
    ASSERT_NE(tree, nullptr);
    w.setRows(kLinesList, {ui::Row{{"\u2500\u2500** Seed  1 **" + rule, "\u2510", rule}}, ui::Row{{rule, "\u2502", ""}}});
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->textElideMode(), Qt::ElideNone);
    const QFontMetrics fm(tree->font());
    for (int column : {0, 2}) {
        const QString text = tree->topLevelItem(0)->text(column);
        EXPECT_GE(tree->columnWidth(column), fm.horizontalAdvance(text) + 6)
            << "column " << column << " cannot show \"" << text.toStdString() << "\" whole";
    }
    screenshot(shown, "seeding_chart.png");
}

// A list on a tab not shown yet cannot be measured: it keeps the rows it asks for until its
// tab shows, and then says how many fit.
TEST_F(QtBackend, AListOnAHiddenTabCountsItsRowsWhenItsTabShows)
{
    enum { kSheet = 10, kFirst, kSecond, kName };
    const ui::WindowSpec windowSpec{
        .caption = "Tourney Info",
        .controls = {ui::sheet(kSheet, {ui::tab(kFirst, "&General", {ui::entry(kName, "Name:", "s30")}),
                                        ui::tab(kSecond, "&Rounds", {ui::list(kLinesList, {ui::column("Name", 124, "s30")})
                                                                         .lines(6)
                                                                         .pageLoaded()})}),
                     ui::button(kLinesOk, "&Ok")}};
    ui::Window w(*runtime, windowSpec);
    w.open();
    ASSERT_EQ(w.waitEvent().kind, ui::EventKind::OpenWindow);
    EXPECT_EQ(w.visibleLines(kLinesList), 6);

    w.setValue(kSheet, 2);
    QWidget* shown = runtime->widgetOf(w);
    auto* ok = find<QPushButton>(shown, "&Ok");
    QTimer::singleShot(0, ok, [ok] { ok->click(); });
    loop(w, kLinesOk);
    w.setRows(kLinesList, rowsFrom(1, w.visibleLines(kLinesList)));
    const Shown s = shownRows(find<QTreeWidget>(shown));
    EXPECT_GE(s.whole, 6);
    EXPECT_EQ(s.whole, w.visibleLines(kLinesList));
    EXPECT_FALSE(s.roomForMore);
}

}  // namespace
