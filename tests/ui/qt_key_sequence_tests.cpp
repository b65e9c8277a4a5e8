// Keys a person types on purpose act, at any pace: only the second of a double press is held
// back. A sequence typed into a form as it opens (a mnemonic that chooses an option, another
// that moves to a field, the field's text, Return for Ok) lands as typed, whether its keys came
// before the form showed or in its first moments; a key that would press or answer a window,
// coming first, is held back with the rest of its burst. The first moments are made certain
// (a minute long), so no outcome depends on when this test's own keys arrive.
#include "qt_backend_fixture.h"
#include "typed_ahead.h"
#include "ui/qt/qt_key_guard.h"
#include "ui/qt/qt_typed_ahead.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::kCertainly;
using testing_support::QtBackend;

enum { kSeqList = 1, kSeqHow, kSeqDecision, kSeqFall, kSeqScore, kSeqName, kSeqDate, kSeqOk, kSeqCancel };

const ui::WindowSpec kSeqListWindow{.caption = "Select Match",
                                    .controls = {ui::list(kSeqList, {ui::column("Match", 30, "n6")}).lines(4)}};
const ui::WindowSpec kSeqResultForm{
    .caption = "Enter Match Results",
    .controls = {
        ui::option(kSeqHow, "Select How Ended", {ui::radio(kSeqDecision, "&Decision", 1), ui::radio(kSeqFall, "&Fall", 4)})
            .value(1),
        ui::entry(kSeqScore, "&Score/Time:", "s12"),
        ui::button(kSeqOk, "Ok").defaultButton(),
        ui::button(kSeqCancel, "Cancel"),
    }};
const ui::WindowSpec kSeqNamesForm{.caption = "New Tourney ...",
                                   .controls = {
                                       ui::entry(kSeqName, "Name:", "s30"),
                                       ui::entry(kSeqDate, "Date:", "s20"),
                                       ui::button(kSeqOk, "Ok").defaultButton(),
                                       ui::button(kSeqCancel, "Cancel"),
                                   }};

// One key as typed: a named key or a character, with the modifiers held.
struct SeqKey {
    Qt::Key key = Qt::Key_unknown;
    char c = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
SeqKey seqAlt(char c) { return {Qt::Key_unknown, c, Qt::AltModifier}; }
SeqKey seqKey(Qt::Key k) { return {k}; }
std::vector<SeqKey> seqText(const std::string& s)
{
    std::vector<SeqKey> keys;
    for (char c : s) keys.push_back({Qt::Key_unknown, c});
    return keys;
}
std::vector<SeqKey> operator+(std::vector<SeqKey> a, const std::vector<SeqKey>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Queues the keys behind everything the program has yet to do, to the window with the keyboard;
// `done` turns true once each has been handed over.
void seqType(const std::vector<SeqKey>& keys, std::shared_ptr<bool> done)
{
    QMetaObject::invokeMethod(
        qApp,
        [keys, done] {
            for (const SeqKey& k : keys) {
                QWindow* to = testing_support::windowWithTheKeyboard();
                if (!to) break;
                if (k.c) QTest::keyClick(to, k.c, k.modifiers);
                else QTest::keyClick(to, k.key, k.modifiers);
            }
            *done = true;
        },
        Qt::QueuedConnection);
}

// A button a key is pressing: a message box's letter clicks it a moment later.
bool aButtonIsDown(QWidget* window)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isDown()) return true;
    return false;
}

// Runs `act` once every key typed has been handled and the window waits with none left over.
void whenKeysAreDone(QWidget* window, std::shared_ptr<bool> typed, std::function<void()> act)
{
    QPointer<QWidget> w = window;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, w, typed, act = std::move(act)] {
        if (w && (!*typed || ui::qt::HasKeysTypedAhead() || ui::qt::HasInputPending(w) || ui::qt::KeyGuard::atWork(w) ||
                  aButtonIsDown(w)))
            return;
        poll->stop();
        poll->deleteLater();
        if (w && w->isVisible()) act();  // a window the keys closed is left alone
    });
    poll->start(1);
}

QPushButton* seqButton(QWidget* in, const QString& text)
{
    for (QPushButton* b : in->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Runs the form until a button closes it: "Ok" or "Cancel". Once the keys are done and have
// not closed it, the test clicks Cancel.
std::string runForm(ui::Window& form, QWidget* shown, std::shared_ptr<bool> typed)
{
    whenKeysAreDone(shown, typed, [shown] {
        if (QPushButton* cancel = seqButton(shown, "Cancel")) cancel->click();
    });
    for (int guard = 0; guard < 200; ++guard) {
        const ui::Event e = form.waitEvent();
        if (e.accepted(kSeqOk)) return "Ok";
        if (e.accepted(kSeqCancel)) return "Cancel";
    }
    return "never closed";
}

struct SequenceCase {
    const char* what;
    bool typedAhead;  // else typed the moment the form is up, in its first moments
    std::vector<SeqKey> keys;
    std::string closedBy;
    double how;
    std::string score;
};

TEST_F(QtBackend, ASequenceTypedIntoAResultFormAsItOpensLandsAsTyped)
{
    const SequenceCase cases[] = {
        {"a Fall with its time, typed while the form opened", true,
         std::vector<SeqKey>{seqAlt('f'), seqAlt('s')} + seqText("1:45") + std::vector<SeqKey>{seqKey(Qt::Key_Return)}, "Ok", 4,
         "1:45"},
        {"a Fall with its time, typed the moment it was up", false,
         std::vector<SeqKey>{seqAlt('f'), seqAlt('s')} + seqText("1:45") + std::vector<SeqKey>{seqKey(Qt::Key_Return)}, "Ok", 4,
         "1:45"},
        {"a Decision with its score: the score's mnemonic first", false,
         std::vector<SeqKey>{seqAlt('s')} + seqText("5-2") + std::vector<SeqKey>{seqKey(Qt::Key_Return)}, "Ok", 1, "5-2"},
        {"Return first, typed ahead: held back with everything after it", true,
         std::vector<SeqKey>{seqKey(Qt::Key_Return), seqAlt('f'), seqAlt('s')} + seqText("1:45"), "Cancel", 1, ""},
        {"Return first, once up: held back with everything after it", false,
         std::vector<SeqKey>{seqKey(Qt::Key_Return), seqAlt('f')} + seqText("1:45") + std::vector<SeqKey>{seqKey(Qt::Key_Return)},
         "Cancel", 1, ""},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        runtime->guardFirstMoments(true, kCertainly);
        ui::Window list(*runtime, kSeqListWindow);
        list.open();
        ASSERT_EQ(list.waitEvent().kind, ui::EventKind::OpenWindow);
        ASSERT_TRUE(QTest::qWaitForWindowActive(runtime->widgetOf(list)));  // the keys' first window
        auto typed = std::make_shared<bool>(false);
        if (c.typedAhead) seqType(c.keys, typed);
        ui::Window form(*runtime, kSeqResultForm);
        form.open();
        if (!c.typedAhead) {
            // Typed once the form has the keyboard, as keys reach a window.
            ASSERT_TRUE(QTest::qWaitForWindowActive(runtime->widgetOf(form)));
            seqType(c.keys, typed);
        }
        EXPECT_EQ(runForm(form, runtime->widgetOf(form), typed), c.closedBy);
        EXPECT_EQ(form.number(kSeqHow), c.how);
        EXPECT_EQ(form.valueText(kSeqScore), c.score);
        form.close();
        list.close();
    }
    runtime->guardFirstMoments(false);
}

TEST_F(QtBackend, FieldsTypedWhileAFormOpensTakeTabAndBackSpaceInOrder)
{
    runtime->guardFirstMoments(true, kCertainly);
    ui::Window list(*runtime, kSeqListWindow);
    list.open();
    ASSERT_EQ(list.waitEvent().kind, ui::EventKind::OpenWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(runtime->widgetOf(list)));
    auto typed = std::make_shared<bool>(false);
    seqType(seqText("Spring Opn") + std::vector<SeqKey>{seqKey(Qt::Key_Backspace)} + seqText("en") +
             std::vector<SeqKey>{seqKey(Qt::Key_Tab)} + seqText("March 2") + std::vector<SeqKey>{seqKey(Qt::Key_Return)},
         typed);
    ui::Window form(*runtime, kSeqNamesForm);
    form.open();
    EXPECT_EQ(runForm(form, runtime->widgetOf(form), typed), "Ok");
    EXPECT_EQ(form.valueText(kSeqName), "Spring Open");
    EXPECT_EQ(form.valueText(kSeqDate), "March 2");
    form.close();
    list.close();
    runtime->guardFirstMoments(false);
}

// "Update Cancelled" in its first moments: its button's letter, with or without Alt, never
// answers it as the first key; after a key that acted (Tab, to the next button) it does.
TEST_F(QtBackend, AMessageBoxsLetterAsItsFirstKeyNeverAnswersItAndAfterAnotherKeyDoes)
{
    struct Case {
        const char* what;
        std::vector<SeqKey> keys;
        ui::Button answer;
    };
    const Case cases[] = {
        {"y", seqText("y"), ui::Cancel},
        {"Alt+Y", {seqAlt('y')}, ui::Cancel},
        {"Return", {seqKey(Qt::Key_Return)}, ui::Cancel},
        {"Tab, then y", std::vector<SeqKey>{seqKey(Qt::Key_Tab)} + seqText("y"), ui::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runtime->guardFirstMoments(true, kCertainly);
        ui::Window list(*runtime, kSeqListWindow);
        list.open();
        ASSERT_EQ(list.waitEvent().kind, ui::EventKind::OpenWindow);
        // The list active first: its activation arriving over the box would make the box new again.
        ASSERT_TRUE(QTest::qWaitForWindowActive(runtime->widgetOf(list)));
        const std::vector<SeqKey> keys = c.keys;
        testing_support::OnceUp<QMessageBox>([keys](QMessageBox& box) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
            auto typed = std::make_shared<bool>(false);
            seqType(keys, typed);
            // Once the keys have been handled, the director reads the box and clicks Cancel.
            whenKeysAreDone(&box, typed, [&box] { box.button(QMessageBox::Cancel)->click(); });
        });
        ui::MessageBox box;
        box.caption = "Update Cancelled";
        box.text = "Do you want to save the changes to this record?";
        box.buttons = ui::Yes | ui::No | ui::Cancel;
        box.defaultButton = ui::No;
        EXPECT_EQ(runtime->message(box), c.answer);
        list.close();
    }
    runtime->guardFirstMoments(false);
}

// A burst held back ends when the keyboard pauses for the desktop's double-click time: the
// Return a person presses after it, having read the form, presses Ok.
TEST_F(QtBackend, AReturnAfterAPauseActsWhereTheBurstBeforeItWasHeldBack)
{
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(50);
    runtime->guardFirstMoments(false);  // the form read: only the burst can hold the Return back
    ui::Window list(*runtime, kSeqListWindow);
    list.open();
    ASSERT_EQ(list.waitEvent().kind, ui::EventKind::OpenWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(runtime->widgetOf(list)));
    auto typed = std::make_shared<bool>(false);
    seqType({seqKey(Qt::Key_Return)}, typed);  // the second of a double press, typed ahead
    ui::Window form(*runtime, kSeqResultForm);
    form.open();
    QWidget* shown = runtime->widgetOf(form);
    whenKeysAreDone(shown, typed, [shown] {
        QTest::qWait(80);  // the pause: the next key's time is more than the burst's gap later
        QTest::keyClick(shown->windowHandle(), Qt::Key_Return);
    });
    std::string closedBy = "never closed";
    for (int guard = 0; guard < 200 && closedBy == "never closed"; ++guard) {
        const ui::Event e = form.waitEvent();
        if (e.accepted(kSeqOk)) closedBy = "Ok";
        if (e.accepted(kSeqCancel)) closedBy = "Cancel";
    }
    EXPECT_EQ(closedBy, "Ok");
    form.close();
    list.close();
    hints->setMouseDoubleClickInterval(interval);
}

}  // namespace
