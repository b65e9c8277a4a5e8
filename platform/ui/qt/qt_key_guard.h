// Keys and clicks a person did not aim at the window they reach: the second of a double press.
// A window, message box or dialog holds back, with the desktop's beep, a key that would press,
// close or answer it (Return or Enter, Escape, Space on a push button, a push button's letter
// with or without Alt, a message box's letter) when that key is the first one it gets in its
// first moments (the desktop's double-click time after it became active, before a person could
// have read it), and every key that follows it in the same burst: never one key of a sequence
// while a later one acts. Any other key (arrows, Tab, BackSpace, text, a letter that chooses an
// option or moves the focus) acts at once, and once one has acted the window is the person's:
// nothing typed after it is held back. A click on a button in those first moments is held back
// the same way. A window whose procedure is at work on what the user did takes no key at all:
// each is kept, in the order typed, for the window that next waits (qt_typed_ahead).
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QKeyEvent;

namespace ui::qt {

class KeyGuard : public QObject {
public:
    KeyGuard();
    ~KeyGuard() override;

    // The window's procedure is at work on an action; false again once it waits for input.
    static void setAtWork(QWidget* window, bool atWork);
    static bool atWork(const QWidget* window);
    // Whether a window's first moments are guarded (always, but in tests that act the moment a
    // window shows, where a person would first read it).
    static void guardFirstMoments(bool on) { firstMoments_ = on; }
    // How long a window's first moments last, in milliseconds; 0, the desktop's double-click
    // time. A test that asserts a key is held back makes the moment certain with a long one.
    static void setFirstMoments(int milliseconds) { firstMomentsMs_ = milliseconds; }
    // Ends a burst held back: the next key is judged afresh.
    void endBurst() { holding_ = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Verdict { Act, Hold, Keep, ByTarget };

    Verdict judgePress(QWidget* window, QWidget* focus, const QKeyEvent& key);
    bool unreadFirstMoments(const QWidget* window) const;
    void hold(unsigned long stamp);
    void own(const QWidget* window);
    bool onKey(QWidget* w, QEvent* event);
    bool onShortcut(QWidget* w);

    static inline bool firstMoments_ = true;
    static inline int firstMomentsMs_ = 0;
    QPointer<QWidget> activated_;
    QElapsedTimer since_;
    bool owned_ = false;        // a key or click has acted in the window activated last
    bool holding_ = false;      // a burst whose first key was held back goes on
    unsigned long heldStamp_ = 0;
    unsigned long pressStamp_ = 0;  // the time of the press being handled
    int pressKey_ = 0;              // the press whose shortcut stage was judged, and how
    Verdict pressVerdict_ = Verdict::Act;
    int swallowedKey_ = 0;  // a press held back or kept, whose release goes too
};

// A key that presses a button, closes or answers a window whose focus is on `focus`, as far as
// the key itself tells: Return or Enter (but in a memo), Escape, Space on a push button, a
// message box's letter. A mnemonic (with Alt) is told by what it reaches.
bool IsActivatingKey(const QKeyEvent& key, const QWidget* focus);
// A widget that takes typed text.
bool TakesText(const QWidget* w);

}  // namespace ui::qt
