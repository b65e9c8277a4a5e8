// Compiled on its own, outside the unity batches: Xlib's macros (KeyPress, None, Bool) would
// reach the other files of a batch.
#include "ui/qt/qt_blocked_keys.h"

#include "ui/qt/qt_typed_ahead.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <QTimer>
#include <QWindow>

#include <optional>
#include <utility>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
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

// Qt's key for an X key symbol: the keys that move, erase, press and close by name, every other
// Latin-1 symbol as its character in upper case, as Qt names it.
int qtKeyOf(KeySym symbol)
{
    static const std::pair<KeySym, int> named[] = {
        {XK_Return, Qt::Key_Return},   {XK_KP_Enter, Qt::Key_Enter}, {XK_Tab, Qt::Key_Tab},
        {XK_ISO_Left_Tab, Qt::Key_Backtab}, {XK_BackSpace, Qt::Key_Backspace}, {XK_Escape, Qt::Key_Escape},
        {XK_Delete, Qt::Key_Delete},   {XK_Insert, Qt::Key_Insert},  {XK_Home, Qt::Key_Home},
        {XK_End, Qt::Key_End},         {XK_Left, Qt::Key_Left},      {XK_Right, Qt::Key_Right},
        {XK_Up, Qt::Key_Up},           {XK_Down, Qt::Key_Down},      {XK_Page_Up, Qt::Key_PageUp},
        {XK_Page_Down, Qt::Key_PageDown}, {XK_Shift_L, Qt::Key_Shift}, {XK_Shift_R, Qt::Key_Shift},
        {XK_Control_L, Qt::Key_Control}, {XK_Control_R, Qt::Key_Control}, {XK_Alt_L, Qt::Key_Alt},
        {XK_Alt_R, Qt::Key_Alt},       {XK_Meta_L, Qt::Key_Meta},    {XK_Meta_R, Qt::Key_Meta},
        {XK_Super_L, Qt::Key_Super_L}, {XK_Super_R, Qt::Key_Super_R}, {XK_Caps_Lock, Qt::Key_CapsLock},
        {XK_ISO_Level3_Shift, Qt::Key_AltGr},
    };
    for (const auto& [x, qt] : named)
        if (x == symbol) return qt;
    if (symbol >= XK_F1 && symbol <= XK_F35) return Qt::Key_F1 + int(symbol - XK_F1);
    if (symbol >= 0x20 && symbol <= 0xff) return QChar(char16_t(symbol)).toUpper().unicode();
    return Qt::Key_unknown;
}

// The key as the keyboard made it, or nothing for a key Qt has no name for.
std::optional<TypedKey> typedKeyOf(const xcb_key_press_event_t& key)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return std::nullopt;
    XKeyEvent xkey{};
    xkey.type = 2;  // KeyPress, by number: the name is Qt's event type here
    xkey.display = display;
    xkey.window = key.event;
    xkey.keycode = key.detail;
    xkey.state = key.state;
    char buffer[16];
    KeySym symbol = 0;
    const int length = XLookupString(&xkey, buffer, sizeof buffer, &symbol, nullptr);
    TypedKey typed;
    typed.key = qtKeyOf(symbol);
    if (typed.key == Qt::Key_unknown) return std::nullopt;
    if (key.state & XCB_MOD_MASK_SHIFT) typed.modifiers |= Qt::ShiftModifier;
    if (key.state & XCB_MOD_MASK_CONTROL) typed.modifiers |= Qt::ControlModifier;
    if (key.state & XCB_MOD_MASK_1) typed.modifiers |= Qt::AltModifier;
    if (key.state & XCB_MOD_MASK_4) typed.modifiers |= Qt::MetaModifier;
    typed.text = QString::fromLocal8Bit(buffer, length);
    typed.stamp = key.time;
    return typed;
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
        const std::optional<TypedKey> typed = typedKeyOf(key);
        if (!typed) return false;
        if (AddKeyTypedAhead(*typed)) return true;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return false;
        // Qt hands a key to the window it last saw take the keyboard, else to the one the X
        // server sent it to: a key to a window that has gone, or that the modal one blocks, is lost.
        QWidget* sentTo = widgetOfXWindow(key.event);
        QWidget* focus = widgetOfWindow(QGuiApplication::focusWindow());
        if (sentTo && !BlockedByModal(sentTo) && !(focus && BlockedByModal(focus))) return false;
        if (IsModifierKey(typed->key)) return false;  // Qt keeps the modifiers' state from the keyboard itself
        // Kept for the modal window, behind any key kept before it, and typed there once it waits.
        KeepKeyTypedAhead(*typed);
        QTimer::singleShot(0, modal, [] { ReplayKeysTypedAhead(); });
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
