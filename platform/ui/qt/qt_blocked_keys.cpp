// Compiled on its own, outside the unity batches: Xlib's macros (KeyPress, None, Bool) would
// reach the other files of a batch.
#include "ui/qt/qt_blocked_keys.h"

#include "ui/qt/qt_typed_ahead.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

namespace ui::qt {
namespace {

QWidget* widgetOfWindow(const QWindow* handle)
{
    if (!handle) return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == handle) return top;
    return nullptr;
}

// The shown window of this program that the X server sent a key to; none for a window that has
// gone.
QWidget* widgetOfXWindow(xcb_window_t window)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowHandle() && top->internalWinId() == window) return top;
    return nullptr;
}

// The text a key types, with nothing held but Shift; empty for any other key.
QString textOf(const xcb_key_press_event_t& key)
{
    if (key.state & (XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4)) return {};
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return {};
    XKeyEvent xkey{};
    xkey.type = 2;  // KeyPress, by number: the name is Qt's event type here
    xkey.display = display;
    xkey.window = key.event;
    xkey.keycode = key.detail;
    xkey.state = key.state;
    char buffer[16];
    KeySym symbol = 0;
    const int length = XLookupString(&xkey, buffer, sizeof buffer, &symbol, nullptr);
    const QString text = QString::fromLocal8Bit(buffer, length);
    return !text.isEmpty() && text.at(0).isPrint() ? text : QString();
}

class BlockedKeys : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        const auto* generic = static_cast<const xcb_generic_event_t*>(message);
        if ((generic->response_type & 0x7f) != XCB_KEY_PRESS) return false;
        const auto& key = *static_cast<const xcb_key_press_event_t*>(message);
        // While a window is being built every key is taken ahead, here in the order the X server
        // sent them: one sent to the window before it, which has gone since, never reaches Qt.
        const QString text = textOf(key);
        if (AddKeyTypedAhead(text)) return true;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || text.isEmpty()) return false;  // Qt drops any other key to a blocked window, as it should
        // Qt hands a key to the window it last saw take the keyboard, else to the one the X
        // server sent it to: a key to a window that has gone, or that the modal one blocks, is lost.
        QWidget* sentTo = widgetOfXWindow(key.event);
        QWidget* focus = widgetOfWindow(QGuiApplication::focusWindow());
        if (sentTo && !BlockedByModal(sentTo) && !(focus && BlockedByModal(focus))) return false;
        TypeTakenText(modal->focusWidget(), text);
        return true;
    }
};

}  // namespace

bool BlockedByModal(const QWidget* window)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (!window || !modal || modal == window || modal->isAncestorOf(window)) return false;
    return window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip;
}

void TypeBlockedKeysIntoModal()
{
    static BlockedKeys filter;
    static bool installed = false;
    if (installed || !QCoreApplication::instance()) return;
    QCoreApplication::instance()->installNativeEventFilter(&filter);
    installed = true;
}

}  // namespace ui::qt
