// Numbers typed on the desktop: a field whose picture separates thousands takes every value
// its width holds, 12000 in an "n5" field included, and shows it back whole.
#include "qt_backend_fixture.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::QtBackend;

enum { kNumberField = 1, kNumberOk, kNumberCancel };

struct NumberCase {
    const char* what;
    bool spin;  // else an entry
    const char* picture;
    const char* typed;
    double value;       // what the field holds afterwards
    const char* shown;  // what it shows
};

struct NumberSeen {
    bool fieldAccepted = false;
    bool okPressed = false;
    double value = -1;
    std::string shown;
};

// Types over the field's value and presses Enter, which the window's default button "Ok" takes.
NumberSeen typeNumber(ui::qt::QtRuntime& rt, const NumberCase& c)
{
    const ui::ControlSpec field = c.spin ? ui::spin(kNumberField, "Enrollment:", c.picture, 0, 32767)
                                         : ui::entry(kNumberField, "Start Match:", c.picture);
    ui::Window w(rt, ui::WindowSpec{.caption = "Update Team....",
                                    .controls = {field, ui::button(kNumberOk, "Ok").defaultButton(),
                                                 ui::button(kNumberCancel, "Cancel")}});
    w.setValue(kNumberField, 850);
    w.select(kNumberField);
    w.open();
    QWidget* shown = rt.widgetOf(w);
    shown->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
    const std::string typed = c.typed;
    bool typedIn = false;
    QTimer::singleShot(0, shown, [shown, typed, &typedIn] {
        QWidget* now = QApplication::focusWidget();
        if (!now) return;
        if (auto* e = qobject_cast<QLineEdit*>(now)) e->selectAll();
        QTest::keyClicks(now, QString::fromStdString(typed));
        QTest::keyClick(shown->windowHandle(), Qt::Key_Return);
        typedIn = true;
    });
    // A refused value beeps and shows the field's value again, and the window waits for the
    // user: who cancels then. Against a hang, the window is closed after a long while.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, shown, [shown, &typedIn] {
        auto* e = shown->findChild<QLineEdit*>();  // the spin box's own line, or the entry
        if (!typedIn || !e || e->text() != "850") return;
        for (QPushButton* b : shown->findChildren<QPushButton*>())
            if (b->text() == "Cancel") b->click();
    });
    user.start(10);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, shown, [shown] { shown->close(); });
    guard.start(30000);
    NumberSeen seen;
    for (int n = 0; n < 100; ++n) {
        const ui::Event e = w.waitEvent();
        if (e.accepted(kNumberField)) seen.fieldAccepted = true;
        if (e.accepted(kNumberOk)) seen.okPressed = true;
        if (e.accepted(kNumberOk) || e.accepted(kNumberCancel) || e.is(ui::EventKind::CloseWindow)) break;
    }
    seen.value = w.value(kNumberField).asNumber();
    if (auto* s = shown->findChild<QDoubleSpinBox*>())
        seen.shown = s->text().toStdString();
    else if (auto* e = shown->findChild<QLineEdit*>())
        seen.shown = e->text().toStdString();
    return seen;
}

TEST_F(QtBackend, ANumberFieldWithThousandsCommasTakesEveryValueItsWidthHolds)
{
    const NumberCase cases[] = {
        {"Enrollment, a spin box n5 from 0 to 32767", true, "n5", "12000", 12000, "12000"},
        {"the top of its range", true, "n5", "32767", 32767, "32767"},
        {"an entry n5", false, "n5", "12000", 12000, "12000"},
        {"an entry n5, typed with its comma", false, "n5", "12,000", 12000, "12000"},
        {"an entry n5, four digits keep their comma", false, "n5", "9999", 9999, "9,999"},
        {"an entry n6", false, "n6", "123456", 123456, "123456"},
        {"six digits in an entry n5: refused, the value kept", false, "n5", "100000", 850, "850"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.what);
        const NumberSeen seen = typeNumber(*runtime, c);
        const bool fits = c.value != 850;
        EXPECT_EQ(seen.fieldAccepted, fits) << c.typed;
        EXPECT_EQ(seen.okPressed, fits);
        EXPECT_DOUBLE_EQ(seen.value, c.value);
        EXPECT_EQ(seen.shown, c.shown);
    }
}

}  // namespace
