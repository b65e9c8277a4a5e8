// A page-loaded list holds only the rows the procedure loads, as many as the list says it
// shows: that count must be the rows that fit, from the first show and after every reload.
#include "qt_backend_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace {

using testing_support::QtBackend;

enum { kList = 1, kOk };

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
        .controls = {ui::list(kList, {ui::column("Name", 124, "s30")}).lines(12).pageLoaded(), ui::button(kOk, "&Ok")}};
    ui::Window w(*runtime, windowSpec);
    w.open();
    QWidget* shown = runtime->widgetOf(w);
    ASSERT_NE(shown, nullptr);
    auto* tree = find<QTreeWidget>(shown);
    auto* ok = find<QPushButton>(shown, "&Ok");
    ASSERT_TRUE(tree && ok);

    // What a browse list does: load as many rows as the list shows, then wait for the user.
    auto reload = [&](int first) {
        w.setRows(kList, rowsFrom(first, w.visibleLines(kList)));
        const Shown s = shownRows(tree);
        EXPECT_EQ(s.whole, tree->topLevelItemCount()) << "every loaded row is in view";
        EXPECT_FALSE(s.roomForMore) << "the list holds " << s.whole << " rows and has room for more";
        EXPECT_GE(s.whole, 12);
    };
    auto userPressesOk = [&] {
        QTimer::singleShot(0, ok, [ok] { ok->click(); });
        loop(w, kOk);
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

// A list on a tab not shown yet cannot be measured: it keeps the rows it asks for until its
// tab shows, and then says how many fit.
TEST_F(QtBackend, AListOnAHiddenTabCountsItsRowsWhenItsTabShows)
{
    enum { kSheet = 10, kFirst, kSecond, kName };
    const ui::WindowSpec windowSpec{
        .caption = "Tourney Info",
        .controls = {ui::sheet(kSheet, {ui::tab(kFirst, "&General", {ui::entry(kName, "Name:", "s30")}),
                                        ui::tab(kSecond, "&Rounds", {ui::list(kList, {ui::column("Name", 124, "s30")})
                                                                         .lines(6)
                                                                         .pageLoaded()})}),
                     ui::button(kOk, "&Ok")}};
    ui::Window w(*runtime, windowSpec);
    w.open();
    ASSERT_EQ(w.waitEvent().kind, ui::EventKind::OpenWindow);
    EXPECT_EQ(w.visibleLines(kList), 6);

    w.setValue(kSheet, 2);
    QWidget* shown = runtime->widgetOf(w);
    auto* ok = find<QPushButton>(shown, "&Ok");
    QTimer::singleShot(0, ok, [ok] { ok->click(); });
    loop(w, kOk);
    w.setRows(kList, rowsFrom(1, w.visibleLines(kList)));
    const Shown s = shownRows(find<QTreeWidget>(shown));
    EXPECT_GE(s.whole, 6);
    EXPECT_EQ(s.whole, w.visibleLines(kList));
    EXPECT_FALSE(s.roomForMore);
}

}  // namespace
