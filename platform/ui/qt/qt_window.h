// The Qt face of a Window: a dialog (the frame included) with the window's controls, menu
// bar, status zones and timer. It draws the model and reports what the user does as
// Inputs; waitInput runs a nested event loop until there is one.
#pragma once

#include "ui/window.h"
#include "ui/window_peer.h"

#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <map>
#include <memory>
#include <utility>

class QAction;
class QBoxLayout;
class QButtonGroup;
class QMenu;
class QMenuBar;
class QScreen;

namespace ui::qt {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

class QtList;
class QtRuntime;

class QtWindow : public QDialog, public WindowPeer {
public:
    QtWindow(QtRuntime& rt, Window& w, QWidget* over);
    ~QtWindow() override;

    void changed(const Change& c) override;
    void waitInput(std::deque<Input>& into) override;
    void collectTyping() override;
    int popup(const std::string& menuText) override;
    void display() override;

    // Dialog units of this window's font, in pixels.
    double unitX() const { return unitX_; }
    double unitY() const { return unitY_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The widgets of one control.
    struct Widgets {
        QWidget* outer = nullptr;  // shown, hidden, enabled as the control is
        QLabel* label = nullptr;   // the label of a value control
        QWidget* main = nullptr;   // the control's own widget
        QtList* list = nullptr;
        QButtonGroup* radios = nullptr;
        // Images: the page image shown, and how it was drawn.
        std::shared_ptr<const print::Page> drawnPage;
        std::pair<int, int> drawnAs{};  // fit, dots per inch
    };

    void push(Input in);
    Input input(Input::Kind kind, Id id = 0, int number = 0) const;
    const WindowModel& model() const { return window_.model(); }

    // qt_window_controls.cpp
    void buildControls();
    QWidget* buildContainer(Id parent, QWidget* owner);
    void addControl(const ControlState& c, QWidget* owner, QBoxLayout* column, QWidget*& formHost,
                    QWidget*& buttonRow);
    QWidget* buildWidget(const ControlState& c, QWidget* owner);
    void syncControl(Id id);
    void syncAll();
    QRect pixels(const Rect& r) const;
    QRect placedRect(const ControlState& c, QWidget* outer) const;
    void syncImage(Widgets& w, const ControlState& c);

    // qt_window.cpp
    void buildMenus();
    void syncMenu(Id id);
    void buildStatus();
    void syncStatus(int zone = 0);
    void syncTimer();
    void syncFocus();
    QSize chrome() const;
    void resizeToModel();
    QMargins decoration() const;
    QScreen* screenUsed() const;
    QRect room() const;
    int captionWidth() const;
    void widenForCaption();
    void fitToScreen();
    void scrollControls();
    void place();
    void reportMeasures();
    void detachSignals();
    Id controlOf(QWidget* w) const;
    bool alerted(Id control, Key k) const;
    void keyFromWidget(Id control, Key k, char32_t ch);
    void takeCompletion(QWidget* w);

    QtRuntime& rt_;
    Window& window_;
    QRect centredOn_;  // the window under this one, or the frame's area
    QPointer<QWidget> under_;  // the window under this one, if any
    double unitX_ = 1, unitY_ = 1;
    std::map<Id, Widgets> widgets_;
    QWidget* content_ = nullptr;  // every control of the window, in the root layout or a scroll area
    QWidget* bottomButtons_ = nullptr;  // the row of buttons that ends a laid-out window, if one does
    std::map<QWidget*, Id> owners_;
    std::map<Id, QAction*> actions_;
    std::map<Id, QMenu*> menus_;
    QMenuBar* menuBar_ = nullptr;
    QWidget* statusBar_ = nullptr;
    std::vector<QLabel*> zones_;
    QTimer timer_;
    std::deque<Input> pending_;
    QEventLoop* loop_ = nullptr;
    bool syncing_ = false;
    bool shownOnce_ = false;
};

}  // namespace ui::qt
