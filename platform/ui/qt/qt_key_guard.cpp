#include "ui/qt/qt_key_guard.h"

#include "ui/qt/qt_typed_ahead.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QShortcutEvent>
#include <QStyleHints>
#include <QTextEdit>
#include <QTimer>

namespace ui::qt {
namespace {

const char* const kAtWork = "krvAtWork";
const char* const kActivated = "krvActivated";

// A button that presses: a check box or a radio button chooses instead.
bool isPushButton(const QWidget* w)
{
    auto* button = qobject_cast<const QAbstractButton*>(w);
    return button && !button->isCheckable();
}

bool onAButton(QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QAbstractButton*>(w)) return true;
    return false;
}

bool isMemo(const QWidget* w)
{
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return !t->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
    return false;
}

// A message box takes a button's letter without Alt.
bool answersAMessageBox(const QKeyEvent& key, const QWidget* focus)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    auto* box = qobject_cast<const QMessageBox*>(focus ? focus->window() : nullptr);
    if (!box) return false;
    for (const QAbstractButton* button : box->buttons()) {
        const QKeySequence letter = button->shortcut();
        if (!letter.isEmpty() && letter[0].key() == key.key()) return true;
    }
    return false;
}

// Keys closer together than the desktop's double-click time are one burst.
unsigned long burstGap() { return unsigned(QGuiApplication::styleHints()->mouseDoubleClickInterval()); }

// The time a key was typed, also for one typed again from those kept.
unsigned long stampOf(const QKeyEvent& key)
{
    unsigned long stamp = 0;
    return ReplayingKeyTypedAhead(&stamp) ? stamp : key.timestamp();
}

}  // namespace

bool TakesText(const QWidget* w)
{
    if (!w || !w->isEnabled()) return false;
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return !s->isReadOnly();
    if (auto* b = qobject_cast<const QComboBox*>(w)) return b->isEditable();
    return isMemo(w);
}

bool IsActivatingKey(const QKeyEvent& key, const QWidget* focus)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return !isMemo(focus);
    case Qt::Key_Escape: return true;
    case Qt::Key_Space: return isPushButton(focus);
    default: return answersAMessageBox(key, focus);
    }
}

KeyGuard::KeyGuard() { QCoreApplication::instance()->installEventFilter(this); }

KeyGuard::~KeyGuard()
{
    if (auto* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

void KeyGuard::setAtWork(QWidget* window, bool on)
{
    if (window) window->setProperty(kAtWork, on);
}

bool KeyGuard::atWork(const QWidget* window) { return window && window->property(kAtWork).toBool(); }

bool KeyGuard::unreadFirstMoments(const QWidget* window) const
{
    if (!window) return false;
    // A window that has not yet had the keyboard has not been read either.
    if (window != activated_) return firstMoments_ && !window->property(kActivated).toBool();
    if (owned_) return false;
    if (ReplayingKeyTypedAhead()) return true;  // typed before the window showed: nobody had read it
    const int length = firstMomentsMs_ > 0 ? firstMomentsMs_ : int(burstGap());
    return firstMoments_ && since_.isValid() && since_.elapsed() < length;
}

void KeyGuard::hold(unsigned long stamp)
{
    if (!holding_) QApplication::beep();
    holding_ = true;
    heldStamp_ = stamp;
}

void KeyGuard::own(const QWidget* window)
{
    if (window && window == activated_) owned_ = true;
}

KeyGuard::Verdict KeyGuard::judgePress(QWidget* window, QWidget* focus, const QKeyEvent& key)
{
    const unsigned long stamp = stampOf(key);
    pressStamp_ = stamp;
    // Keys typed ahead go first: a key typed behind them waits behind them, and they are typed
    // again once this key's turn is over.
    const bool behindOthers = !ReplayingKeyTypedAhead() && HasKeysTypedAhead();
    if (atWork(window) || behindOthers) {
        KeepKeyTypedAhead({key.key(), key.modifiers(), key.text(), stamp});
        if (behindOthers && !atWork(window)) QTimer::singleShot(0, window, [] { ReplayKeysTypedAhead(); });
        return Verdict::Keep;
    }
    if (holding_) {
        // Either way round: keys handed over in two batches may come a little out of order, and
        // the window system's clock wraps after 49 days, which must end a burst, not prolong it.
        const unsigned long apart = stamp >= heldStamp_ ? stamp - heldStamp_ : heldStamp_ - stamp;
        if (apart < burstGap()) {
            heldStamp_ = stamp;
            return Verdict::Hold;
        }
        holding_ = false;
    }
    if (unreadFirstMoments(window)) {
        if (IsActivatingKey(key, focus)) {
            hold(stamp);
            return Verdict::Hold;
        }
        // A mnemonic is told by what it reaches: a push button, or an option, a field or a tab.
        if (key.modifiers() & Qt::AltModifier) return Verdict::ByTarget;
    }
    own(window);
    return Verdict::Act;
}

bool KeyGuard::onKey(QWidget* w, QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    QWidget* window = w->window();
    // A key the focus did not take goes on to its parents: it was judged where it came first.
    QWidget* first = window->focusWidget() ? window->focusWidget() : window;
    if (w != first && w->isAncestorOf(first)) return false;
    if (IsModifierKey(key->key())) {
        // A modifier alone neither acts nor makes the window the person's: it goes with its key.
        const bool quiet = holding_ || atWork(window);
        if (quiet) event->accept();
        return quiet;
    }
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        pressKey_ = key->key();
        pressVerdict_ = judgePress(window, w, *key);
        if (pressVerdict_ != Verdict::Hold && pressVerdict_ != Verdict::Keep) return false;
        swallowedKey_ = key->key();
        event->accept();  // no shortcut either: the key is taken
        return true;
    }
    case QEvent::KeyPress: {
        Verdict verdict = pressKey_ == key->key() ? pressVerdict_ : judgePress(window, w, *key);
        pressKey_ = 0;
        if (verdict == Verdict::ByTarget) {
            own(window);  // no shortcut took it: a plain key to the focus
            verdict = Verdict::Act;
        }
        if (verdict == Verdict::Act) return false;
        swallowedKey_ = key->key();
        return true;
    }
    case QEvent::KeyRelease:
        if (key->key() != swallowedKey_) return false;
        swallowedKey_ = 0;
        return true;
    default: return false;
    }
}

bool KeyGuard::onShortcut(QWidget* w)
{
    QWidget* window = w->window();
    const bool byTarget = pressKey_ != 0 && pressVerdict_ == Verdict::ByTarget;
    pressKey_ = 0;
    if (byTarget && isPushButton(w)) {
        hold(pressStamp_);
        return true;
    }
    own(window);
    return false;
}

bool KeyGuard::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (w->isWindow() && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)) {
            activated_ = w;
            w->setProperty(kActivated, true);
            since_.start();
            owned_ = false;
            // The keys typed before the window could take them, once it has them.
            if (HasKeysTypedAhead()) QTimer::singleShot(0, w, [] { ReplayKeysTypedAhead(); });
        }
        return false;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return onKey(w, event);
    case QEvent::Shortcut: {
        if (onShortcut(w)) return true;
        // A button's mnemonic presses it at once: Qt's click would come a tenth of a second
        // later, after a Return typed behind the mnemonic had pressed the default button.
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (!button || static_cast<QShortcutEvent*>(event)->isAmbiguous() || !button->isEnabled()) return false;
        button->click();
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        QWidget* window = w->window();
        if (unreadFirstMoments(window) && onAButton(w)) return true;  // a double click on a button is two clicks
        if (event->type() == QEvent::MouseButtonPress) own(window);
        return false;
    }
    default: return false;
    }
}

}  // namespace ui::qt
