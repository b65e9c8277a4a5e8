// What a keyboard user meets: Tab leaves a memo for the next control instead of typing a TAB
// into it, Ctrl+Tab types the TAB in every form, a tabbed one included, and a disabled button is drawn in the desktop's disabled colours, not as a usable one.
#include "qt_backend_fixture.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using testing_support::QtBackend;

// clang-format off
enum { kLooksComment = 1, kLooksName, kLooksChange, kLooksDelete,
       kLooksSheet, kLooksGeneral, kLooksAddress, kLooksCity };
// clang-format on

ui::WindowSpec looksWindow()
{
    return {.caption = "Team",
            .controls = {ui::memo(kLooksComment, "Comment:"), ui::entry(kLooksName, "Name:", "s30"),
                         ui::button(kLooksChange, "&Change"), ui::button(kLooksDelete, "&Delete")}};
}

TEST_F(QtBackend, TabInAMemoMovesToTheNextControlAndTypesNoTab)
{
    ui::Window w(*runtime, looksWindow());
    w.open();
    QWidget* shown = runtime->widgetOf(w);
    ASSERT_NE(shown, nullptr);
    auto* memo = find<QPlainTextEdit>(shown);
    ASSERT_NE(memo, nullptr);
    memo->setFocus();
    QTest::keyClicks(memo, "Came up from 103");
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(memo->toPlainText().toStdString(), "Came up from 103");
    EXPECT_FALSE(memo->hasFocus()) << "Tab stayed in the memo";
}

// Like Update Team: the comment on the first tab, the city on the next.
ui::WindowSpec looksTabbedWindow()
{
    return {.caption = "Update Team",
            .controls = {
                ui::sheet(kLooksSheet, {ui::tab(kLooksGeneral, "&General", {ui::memo(kLooksComment, "Comment:")}),
                                        ui::tab(kLooksAddress, "&Address", {ui::entry(kLooksCity, "City:", "s20")})}),
                ui::button(kLooksChange, "&Change")}};
}

TEST_F(QtBackend, CtrlTabInAMemoTypesATabInEveryFormAndKeepsTheSheet)
{
    for (const ui::WindowSpec& spec : {looksWindow(), looksTabbedWindow()}) {
        SCOPED_TRACE(spec.caption);
        ui::Window w(*runtime, spec);
        w.open();
        QWidget* shown = runtime->widgetOf(w);
        ASSERT_NE(shown, nullptr);
        shown->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
        auto* memo = find<QPlainTextEdit>(shown);
        ASSERT_NE(memo, nullptr);
        memo->setFocus();
        QTest::keyClicks(memo, "Came up");
        QTest::keyClick(memo, Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), "from 103");
        EXPECT_EQ(memo->toPlainText().toStdString(), "Came up\tfrom 103");
        EXPECT_TRUE(memo->hasFocus()) << "Ctrl+Tab left the memo";
        if (auto* sheet = find<QTabWidget>(shown)) {
            EXPECT_EQ(sheet->currentIndex(), 0) << "Ctrl+Tab turned the sheet";
        }
    }
}

TEST_F(QtBackend, ADisabledButtonIsDrawnInTheDesktopsDisabledColours)
{
    ui::Window w(*runtime, looksWindow());
    w.open();
    w.disable(kLooksChange);
    QWidget* shown = runtime->widgetOf(w);
    ASSERT_NE(shown, nullptr);
    auto* change = find<QPushButton>(shown, "&Change");
    auto* remove = find<QPushButton>(shown, "&Delete");
    ASSERT_NE(change, nullptr);
    ASSERT_NE(remove, nullptr);
    ASSERT_FALSE(change->isEnabled());
    const QColor disabled = QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText);
    ASSERT_NE(disabled, QApplication::palette().color(QPalette::Active, QPalette::ButtonText));
    EXPECT_EQ(change->palette().color(QPalette::Disabled, QPalette::ButtonText), disabled);
    EXPECT_NE(change->palette().color(QPalette::Disabled, QPalette::ButtonText),
              remove->palette().color(QPalette::Active, QPalette::ButtonText));

    // Drawn, the disabled button's caption is lighter than the enabled one's.
    auto darkest = [](QWidget* b) {
        const QImage image = b->grab().toImage();
        int least = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) least = std::min(least, qGray(image.pixel(x, y)));
        return least;
    };
    EXPECT_GT(darkest(change), darkest(remove) + 40);
}

}  // namespace
