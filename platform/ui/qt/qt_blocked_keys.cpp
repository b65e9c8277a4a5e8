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

class BlockedKeys : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        const auto* generic = static_cast<const xcb_generic_event_t*>(message);
        if ((generic->response_type & 0x7f) != XCB_KEY_PRESS) return false;
        // Qt hands a key to the window it last saw take the keyboard.
        QWidget* target = widgetOfWindow(QGuiApplication::focusWindow());
        if (!target || !BlockedByModal(target)) return false;
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        if (key->state & (XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4)) return false;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        Display* display = x11 ? x11->display() : nullptr;
        if (!display) return false;
        XKeyEvent xkey{};
        xkey.type = 2;  // KeyPress, by number: the name is Qt's event type here
        xkey.display = display;
        xkey.window = key->event;
        xkey.keycode = key->detail;
        xkey.state = key->state;
        char buffer[16];
        KeySym symbol = 0;
        const int length = XLookupString(&xkey, buffer, sizeof buffer, &symbol, nullptr);
        const QString text = QString::fromLocal8Bit(buffer, length);
        if (text.isEmpty() || !text.at(0).isPrint()) return false;  // Qt drops it, as it should
        TypeTakenText(QApplication::activeModalWidget()->focusWidget(), text);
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
