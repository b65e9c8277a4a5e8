#include "ui/qt/qt_typed_ahead.h"

#include "ui/qt/qt_key_guard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <iterator>
#include <deque>

// Qt's own entry for a key as the window system reports one (QtGui exports it for its tests):
// the key takes the whole road, shortcuts and mnemonics included, as a typed key does.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);

namespace ui::qt {
namespace {

const char* const kInputPending = "krvInputPending";

std::deque<TypedKey>& kept()
{
    static std::deque<TypedKey> keys;
    return keys;
}

bool replaying = false;
unsigned long replayingStamp = 0;

// Swallows every key while it is installed on the application, shortcuts and the menus'
// mnemonics included, and keeps each press.
class TypedAheadKeys : public QObject {
public:
    static inline TypedAheadKeys* taking = nullptr;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            event->accept();  // no shortcut either: the key is taken
            return true;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!IsModifierKey(key->key()))
                KeepKeyTypedAhead({key->key(), key->modifiers(), key->text(), key->timestamp()});
            return true;
        }
        case QEvent::KeyRelease:
        case QEvent::Shortcut: return true;
        default: return false;
        }
    }
};

// The window keys typed ahead go to: the modal window on top once it is active (a window under
// it that becomes active again meanwhile is not the one they were typed for), else the active
// one; none while a popup is open.
QWidget* waitingWindow()
{
    if (QApplication::activePopupWidget()) return nullptr;
    QWidget* active = QApplication::activeWindow();
    QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == active ? active : nullptr;
}

}  // namespace

bool IsModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R: return true;
    default: return false;
    }
}

void KeepKeyTypedAhead(const TypedKey& key)
{
    // The window system's filter and Qt's events may hand over keys of one moment in two
    // batches: the time of typing puts each in its place among those that carry one.
    std::deque<TypedKey>& keys = kept();
    auto at = keys.end();
    if (key.stamp != 0)
        while (at != keys.begin() && std::prev(at)->stamp > key.stamp) --at;
    keys.insert(at, key);
}

bool HasKeysTypedAhead() { return !kept().empty(); }

void DropKeysTypedAhead()
{
    if (kept().empty()) return;
    kept().clear();
    QApplication::beep();
}

void TakeKeysTypedAhead()
{
    auto* application = QCoreApplication::instance();
    if (!application) return;
    TypedAheadKeys keys;
    TypedAheadKeys::taking = &keys;
    application->installEventFilter(&keys);
    // The first pass takes in what the window system has read, the second delivers it.
    // Timers and watched files are left out: a clock, a ticker or an opener's end (which may
    // tell a notice) acts in the loop of the window that follows.
    const QEventLoop::ProcessEventsFlags onlyQueued = QEventLoop::X11ExcludeTimers | QEventLoop::ExcludeSocketNotifiers;
    for (int pass = 0; pass < 2; ++pass) QCoreApplication::processEvents(onlyQueued);
    application->removeEventFilter(&keys);
    TypedAheadKeys::taking = nullptr;
}

bool AddKeyTypedAhead(const TypedKey& key)
{
    if (!TypedAheadKeys::taking) return false;
    if (!IsModifierKey(key.key)) KeepKeyTypedAhead(key);
    return true;
}

void ReplayKeysTypedAhead()
{
    // A key typed again reaches the guard, which must not start another round; and none is typed
    // again while the queue is being read for a window about to show.
    if (replaying || TypedAheadKeys::taking) return;
    std::deque<TypedKey>& keys = kept();
    while (!keys.empty()) {
        QPointer<QWidget> window = waitingWindow();
        if (!window || !window->windowHandle() || KeyGuard::atWork(window) || HasInputPending(window)) return;
        const TypedKey key = keys.front();
        keys.pop_front();
        replaying = true;
        replayingStamp = key.stamp;
        qt_handleKeyEvent(window->windowHandle(), QEvent::KeyPress, key.key, key.modifiers, key.text, false, 1);
        if (window && window->windowHandle())
            qt_handleKeyEvent(window->windowHandle(), QEvent::KeyRelease, key.key, key.modifiers, key.text, false, 1);
        replaying = false;
    }
}

bool ReplayingKeyTypedAhead(unsigned long* stamp)
{
    if (replaying && stamp) *stamp = replayingStamp;
    return replaying;
}

bool HasInputPending(const QWidget* window) { return window && window->property(kInputPending).toBool(); }

void SetInputPending(QWidget* window, bool pending)
{
    if (window) window->setProperty(kInputPending, pending);
}

}  // namespace ui::qt
