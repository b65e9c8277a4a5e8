// Keys and clicks a person did not aim at the window they reach. A window, message box or
// dialog that has just become active takes no key that presses or answers (Return, Enter,
// Escape, Space on a button, a mnemonic) and no click on its buttons within the desktop's
// double-click time: the second of two quick presses, meant for the window under it, lands
// there as the new one comes up. A window whose procedure is still at work on what the user
// did takes no such key either: it would wait in the window's queue and act after the window
// that procedure opens has closed; the text typed there is kept for the window that next opens
// or waits, so a name typed while a form opens lands whole.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QKeyEvent;

namespace ui::qt {

class KeyGuard : public QObject {
public:
    KeyGuard();
    ~KeyGuard() override;

    // The window's procedure is at work on an action; false again once it waits for input.
    static void setAtWork(QWidget* window, bool atWork);
    // The text typed while a window's procedure was at work, to be typed on into the window
    // that next opens or waits for input; taking it empties it.
    static QString takeHeldText();
    // Whether a window's first moments are guarded (always, but in tests that act the moment a
    // window shows, where a person would first read it).
    static void guardFirstMoments(bool on) { firstMoments_ = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool justActivated(const QWidget* window) const;

    static inline QString held_;
    static inline bool firstMoments_ = true;
    QPointer<QWidget> activated_;
    QElapsedTimer since_;
};

// A key that presses a button, closes or answers a window in a window whose focus is on
// `focus` (Return, Enter, Escape, a mnemonic; Space unless it is typed into a field).
bool IsActivatingKey(const QKeyEvent& key, const QWidget* focus);
// A widget that takes typed text.
bool TakesText(const QWidget* w);

}  // namespace ui::qt
