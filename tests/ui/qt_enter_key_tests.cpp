// Enter as a keyboard user meets it: on a focused button it presses that button, which shows
// its focus mark; in a field it presses the window's default button, and never a disabled one.
#include "qt_backend_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::QtBackend;

enum { kEnterList = 1, kEnterName, kEnterInsert, kEnterChange, kEnterClose };

// Like a team's wrestler list: the focus starts on Insert, Change is the default button and is
// disabled while the list is empty.
const ui::WindowSpec kEnterWindow{.caption = "Select Wrestler ...",
                                  .controls = {
                                      ui::entry(kEnterName, "Name:", "s22"),
                                      ui::button(kEnterInsert, "&Insert"),
                                      ui::button(kEnterChange, "&Change").defaultButton(),
                                      ui::button(kEnterClose, "Close"),
                                      ui::list(kEnterList, {ui::column("", 80, "s22")}).noHeadings().lines(4),
                                  }};

std::string enterButtonName(ui::Id id)
{
    switch (id) {
    case kEnterInsert: return "Insert";
    case kEnterChange: return "Change";
    case kEnterClose: return "Close";
    default: return "#" + std::to_string(id);
    }
}

struct EnterSeen {
    std::string focused;  // the widget holding the focus when Enter came
    bool focusMarked = false;
    std::vector<std::string> pressed;  // the buttons pressed, Close last
};

// Opens the window with the focus on `focus`, presses Enter once, then clicks Close.
EnterSeen runEnter(ui::qt::QtRuntime& rt, ui::Id focus, bool changeEnabled)
{
    ui::Window w(rt, kEnterWindow);
    w.setEnabled(kEnterChange, changeEnabled);
    w.select(focus);
    w.open();
    QWidget* shown = rt.widgetOf(w);
    shown->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
    EnterSeen seen;
    QTimer::singleShot(0, shown, [shown, &seen] {
        QWidget* now = QApplication::focusWidget();
        if (auto* b = qobject_cast<QPushButton*>(now)) {
            seen.focused = b->text().toStdString();
            QStyleOptionButton option;
            option.initFrom(b);
            seen.focusMarked =
                (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange);
        } else if (qobject_cast<QLineEdit*>(now)) {
            seen.focused = "Name:";
        }
        QTest::keyClick(shown->windowHandle(), Qt::Key_Return);
        for (QPushButton* b : shown->findChildren<QPushButton*>())
            if (b->text() == "Close") b->click();
    });
    for (int guard = 0; guard < 100; ++guard) {
        const ui::Event e = w.waitEvent();
        if (e.is(ui::EventKind::Accepted) && e.control != kEnterName)
            seen.pressed.push_back(enterButtonName(e.control));
        if (e.accepted(kEnterClose) || e.is(ui::EventKind::CloseWindow)) break;
    }
    return seen;
}

TEST_F(QtBackend, EnterPressesTheFocusedButtonAndInAFieldOnlyAnEnabledDefaultButton)
{
    struct Case {
        const char* what;
        ui::Id focus;
        bool changeEnabled;
        std::vector<std::string> pressed;
    };
    const Case cases[] = {
        {"an empty list: the focus on Insert, Change disabled", kEnterInsert, false, {"Insert", "Close"}},
        {"a list with rows: the focus on Insert", kEnterInsert, true, {"Insert", "Close"}},
        {"in a field, the default button enabled", kEnterName, true, {"Change", "Close"}},
        {"in a field, the default button disabled", kEnterName, false, {"Close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EnterSeen seen = runEnter(*runtime, c.focus, c.changeEnabled);
        EXPECT_EQ(seen.focused, c.focus == kEnterInsert ? "&Insert" : "Name:");
        EXPECT_EQ(seen.pressed, c.pressed);
    }
}

TEST_F(QtBackend, AButtonTheProcedureGivesTheFocusShowsItsFocusMark)
{
    const EnterSeen seen = runEnter(*runtime, kEnterInsert, false);
    EXPECT_EQ(seen.focused, "&Insert");
    EXPECT_TRUE(seen.focusMarked) << "the focused button is drawn without its focus mark";
}

}  // namespace
