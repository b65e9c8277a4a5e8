// Text fields as a director types into them: Tab into a field selects what it holds, so the
// first key replaces it, also when the form shows every field again after each event; Enter
// in a lookup field whose typing was completed does what Enter does in any other field; what
// is typed into a field not yet left stays there whatever event the form meets meanwhile.
#include "qt_backend_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using testing_support::QtBackend;

enum { kLookupName = 1, kLookupTeam, kLookupYear, kLookupWon, kLookupOk, kLookupCancel, kLookupKeep };

const ui::WindowSpec kWrestlerForm{
    .caption = "Update Wrestler",
    .controls = {
        ui::entry(kLookupName, "Name:", "s22"), ui::combo(kLookupTeam, "Team:", "s8"),
        ui::entry(kLookupYear, "Year:", "s4"), ui::spin(kLookupWon, "Won:", "n3", 0, 255),
        ui::button(kLookupOk, "Ok").defaultButton(), ui::button(kLookupCancel, "Cancel"),
        ui::button(kLookupKeep, "&Keep"),  // a button pressed by its mnemonic keeps the focus where it was
    }};

struct Seen {
    std::vector<std::string> events;
    std::string team;
    std::string name;
    QString selectedOnArrival;  // what the field held selected when the user reached it
};

// Runs the form the way the update forms do: after every event each field is shown again
// from the record. `user` plays the keys once the window waits.
// `timer`: the form's clock, in hundredths of a second (0: none).
Seen run(ui::qt::QtRuntime& rt, ui::Id startIn, const std::function<void(QWidget& shown, Seen& seen)>& user,
         int timer = 0)
{
    ui::Window w(rt, kWrestlerForm);
    w.setTimer(timer);
    w.setItems(kLookupTeam, {"ASH", "BRK", "DUNB"});
    auto display = [&w] {
        w.setValue(kLookupName, w.value(kLookupName));
        w.setValue(kLookupTeam, w.value(kLookupTeam));
        w.setValue(kLookupYear, w.value(kLookupYear));
        w.setValue(kLookupWon, w.value(kLookupWon));
    };
    w.setValue(kLookupName, "Smith");
    w.setValue(kLookupTeam, "DUNB");
    w.setValue(kLookupYear, "Sr");
    w.setValue(kLookupWon, 12);
    w.select(startIn);
    w.open();
    QWidget* shown = rt.widgetOf(w);
    shown->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
    Seen seen;
    QTimer::singleShot(0, shown, [shown, &user, &seen] { user(*shown, seen); });
    for (int guard = 0; guard < 100; ++guard) {
        const ui::Event e = w.waitEvent();
        seen.events.push_back(ui::describe(e));
        if (e.accepted(kLookupOk) || e.accepted(kLookupCancel) || e.is(ui::EventKind::CloseWindow)) break;
        if (e.is(ui::EventKind::Completed)) break;
        if (e.accepted(kLookupKeep)) w.acceptAll();
        if (!w.isAcceptingAll()) display();
    }
    seen.team = w.value(kLookupTeam).asText();
    seen.name = w.value(kLookupName).asText();
    return seen;
}

// A key, with what is held with it.
struct Press {
    Press(Qt::Key k, Qt::KeyboardModifiers held = Qt::NoModifier) : key(k), modifiers(held) {}
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Keys reach the focused widget through the window system, as typing does; the form's
// events between them are taken before the next key.
void keys(QWidget& shown, std::vector<Press> keys, std::function<void()> then)
{
    if (keys.empty()) {
        then();
        return;
    }
    QTest::keyClick(shown.windowHandle(), keys.front().key, keys.front().modifiers);
    keys.erase(keys.begin());
    QTimer::singleShot(10, &shown, [&shown, keys, then] { ::keys(shown, keys, then); });
}

QString selectedIn(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->selectedText();
    if (auto* b = qobject_cast<QComboBox*>(w)) return b->lineEdit()->selectedText();
    if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) return s->findChild<QLineEdit*>()->selectedText();
    return "(not a text field)";
}

TEST_F(QtBackend, TabIntoATextFieldSelectsWhatItHolds)
{
    struct Case {
        const char* field;
        ui::Id from;
        QString held;
    };
    for (const Case& c : {Case{"Team", kLookupName, "DUNB"}, Case{"Year", kLookupTeam, "Sr"}, Case{"Won", kLookupYear, "12"}}) {
        SCOPED_TRACE(c.field);
        Seen seen = run(*runtime, c.from, [](QWidget& shown, Seen& seen) {
            keys(shown, {Qt::Key_Tab}, [&shown, &seen] {
                seen.selectedOnArrival = selectedIn(QApplication::focusWidget() ? QApplication::focusWidget() : &shown);
                if (auto* b = qobject_cast<QComboBox*>(QApplication::focusWidget()->parentWidget()))
                    seen.selectedOnArrival = selectedIn(b);
                shown.close();
            });
        });
        EXPECT_EQ(seen.selectedOnArrival.toStdString(), c.held.toStdString());
    }
}

TEST_F(QtBackend, TypingOverALookupFieldReplacesItsValue)
{
    Seen seen = run(*runtime, kLookupName, [](QWidget& shown, Seen&) {
        keys(shown, {Qt::Key_Tab, Qt::Key_B, Qt::Key_Tab}, [&shown] {
            for (QPushButton* b : shown.findChildren<QPushButton*>())
                if (b->text() == "Cancel") b->click();
        });
    });
    EXPECT_EQ(seen.team, "BRK");
}

TEST_F(QtBackend, EnterInACompletedLookupFieldPressesTheDefaultButton)
{
    Seen seen = run(*runtime, kLookupTeam, [](QWidget& shown, Seen&) {
        keys(shown, {Qt::Key_A, Qt::Key_Return}, [&shown] {
            // One Enter was enough: nothing here may reach the form any more.
            for (QPushButton* b : shown.findChildren<QPushButton*>())
                if (b->text() == "Cancel") b->click();
        });
    });
    EXPECT_EQ(seen.events.back(), "Accepted #5");
    EXPECT_EQ(seen.team, "ASH");
}

// The form shows its record again after every event, while the director is still typing into a
// field (a mnemonic pressed there, the window resized, the form's clock ticking): the field
// keeps what was typed, and the whole of it is taken.
TEST_F(QtBackend, WhatIsTypedIntoAFieldNotYetLeftOutlivesTheFormShowingItsRecordAgain)
{
    using GoOn = std::function<void()>;
    struct Case {
        const char* what;
        std::function<void(QWidget& shown, Seen& seen, GoOn goOn)> meanwhile;  // between "am" and "es"
        std::vector<Press> end;
        int timer = 0;
    };
    const Case cases[] = {
        {"Alt+K presses Keep, whose focus move comes before the field's typing",
         [](QWidget&, Seen&, GoOn goOn) { goOn(); },
         {Press(Qt::Key_K, Qt::AltModifier)}},
        {"the window resized",
         [](QWidget& shown, Seen&, GoOn goOn) {
             shown.resize(shown.size() + QSize(40, 20));
             goOn();
         },
         {Qt::Key_Return}},
        {"the form's clock ticks",
         [](QWidget& shown, Seen& seen, GoOn goOn) {
             // The rest is typed once the form has taken a tick.
             auto ticks = [&seen] { return std::count(seen.events.begin(), seen.events.end(), "Timer"); };
             auto* poll = new QTimer(&shown);
             QObject::connect(poll, &QTimer::timeout, [poll, ticks, before = ticks(), goOn] {
                 if (ticks() == before) return;
                 poll->stop();
                 poll->deleteLater();
                 goOn();
             });
             poll->start(1);
         },
         {Qt::Key_Return},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seen seen = run(
            *runtime, kLookupName,
            [&c](QWidget& shown, Seen& seen) {
                keys(shown, {Qt::Key_A, Qt::Key_M}, [&shown, &seen, &c] {
                    c.meanwhile(shown, seen, [&shown, &c] {
                        std::vector<Press> rest{Qt::Key_E, Qt::Key_S};
                        rest.insert(rest.end(), c.end.begin(), c.end.end());
                        keys(shown, rest, [] {});
                    });
                });
            },
            c.timer);
        EXPECT_EQ(seen.name, "ames");
    }
}

}  // namespace
