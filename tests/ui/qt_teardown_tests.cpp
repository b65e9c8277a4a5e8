// Closing a window while an entry holds text that was typed but not committed. Hiding the
// window moves the focus away, and the entry finishes its editing, while QDialog destroys
// the widgets: after the window's own members are gone. Nothing of that may reach them; an
// AddressSanitizer build (tools/test-sanitized.sh) reports the heap-use-after-free otherwise.
#include "qt_backend_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace {

using testing_support::QtBackend;

enum { kTeardownName = 1, kTeardownPlace, kTeardownList, kTeardownOk };

const ui::WindowSpec kEntries{
    .caption = "Update Team ...",
    .controls = {
        ui::entry(kTeardownName, "Name:", "s30"),
        ui::combo(kTeardownPlace, "Place:", "s20", {"Gym", "Field House"}),
        ui::list(kTeardownList, {ui::column("Name", 80, "s20")}).lines(4).pageLoaded(),
        ui::button(kTeardownOk, "&Ok"),
    }};

// Puts the focus in the window's first line edit of `which` and types without committing.
void typeWithoutCommitting(QWidget* shown, int which)
{
    shown->activateWindow();
    QApplication::processEvents();
    QLineEdit* edit = shown->findChildren<QLineEdit*>().at(which);
    edit->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    edit->setText("typed, never committed");
}

TEST_F(QtBackend, ClosingAWindowWhileAnEntryHoldsTypingReachesNothingOfTheClosedWindow)
{
    struct Case {
        const char* how;
        int edit;  // 0: the entry, 1: the combo's own line edit
        bool closeBox;
    };
    for (const Case& c : {Case{"the procedure closes it", 0, false}, Case{"its close box", 0, true},
                          Case{"a combo's text, close box", 1, true}}) {
        SCOPED_TRACE(c.how);
        ui::Window w(*runtime, kEntries);
        w.open();
        ASSERT_EQ(w.waitEvent().kind, ui::EventKind::OpenWindow);
        w.setRows(kTeardownList, {ui::Row{{"Central"}}, ui::Row{{"North"}}});
        QWidget* shown = runtime->widgetOf(w);
        ASSERT_NE(shown, nullptr);
        typeWithoutCommitting(shown, c.edit);
        if (c.closeBox) {
            QTimer::singleShot(0, shown, [shown] { shown->close(); });
            ui::Event e = w.waitEvent();
            while (!e.is(ui::EventKind::CloseWindow)) e = w.waitEvent();
        }
        w.close();
        EXPECT_EQ(runtime->widgetOf(w), nullptr);
        QApplication::processEvents();
    }
    // The runtime goes on: another window opens, takes typing and closes.
    ui::Window next(*runtime, kEntries);
    next.open();
    EXPECT_EQ(next.waitEvent().kind, ui::EventKind::OpenWindow);
}

}  // namespace
