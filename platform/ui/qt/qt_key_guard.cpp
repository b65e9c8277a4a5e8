#include "ui/qt/qt_key_guard.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcutEvent>
#include <QStyleHints>
#include <QTextEdit>

namespace ui::qt {
namespace {

const char* const kAtWork = "krvAtWork";

bool atWork(const QWidget* window) { return window && window->property(kAtWork).toBool(); }

// Text a key types, with nothing held but Shift.
bool typesText(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    return !key.text().isEmpty() && key.text().at(0).isPrint();
}

bool onAButton(QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QAbstractButton*>(w)) return true;
    return false;
}

}  // namespace

bool TakesText(const QWidget* w)
{
    if (!w || !w->isEnabled()) return false;
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return !t->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return !s->isReadOnly();
    if (auto* b = qobject_cast<const QComboBox*>(w)) return b->isEditable();
    return false;
}

bool IsActivatingKey(const QKeyEvent& key, const QWidget* focus)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    case Qt::Key_Space: return !TakesText(focus);
    case Qt::Key_Alt:
    case Qt::Key_Shift:
    case Qt::Key_Control: return false;
    default: return (key.modifiers() & Qt::AltModifier) != 0;  // a mnemonic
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

QString KeyGuard::takeHeldText()
{
    QString text;
    text.swap(held_);
    return text;
}

bool KeyGuard::justActivated(const QWidget* window) const
{
    return firstMoments_ && window && window == activated_ && since_.isValid() &&
           since_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

bool KeyGuard::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (w->isWindow() && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)) {
            activated_ = w;
            since_.start();
        }
        return false;
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        QWidget* window = w->window();
        if ((justActivated(window) || atWork(window)) && IsActivatingKey(*key, w)) {
            event->accept();  // no shortcut either: the key is taken
            return true;
        }
        return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        QWidget* window = w->window();
        // A blank is text here too: it is typed on where a field takes it, and never presses a button.
        if (atWork(window) && typesText(*key)) {
            if (event->type() == QEvent::KeyPress) held_ += key->text();
            return true;
        }
        return (justActivated(window) || atWork(window)) && IsActivatingKey(*key, w);
    }
    case QEvent::Shortcut: {
        QWidget* window = w->window();
        if (justActivated(window) || atWork(window)) return true;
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
        return justActivated(window) && onAButton(w);  // a double click on a button is two clicks
    }
    default: return false;
    }
}

}  // namespace ui::qt
