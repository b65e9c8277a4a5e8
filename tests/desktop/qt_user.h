// Plays the user of the program through the Qt backend (offscreen): a timer looks at what is
// on top every few milliseconds and takes the next step once its window or dialog shows.
//
//   QtUser user(rt);
//   user.on("Select Round ...", [](QWidget& shown, ui::Window&) { click(shown, "Exit"); });
//   SelectFormatForRoundNames(app);          // runs until the procedure returns
//   EXPECT_EQ(user.problems(), "");
//
// A message box no step expects is recorded and closed; a step whose window never comes is
// recorded, and the window on top is then closed by its close box, so a procedure always
// returns.
#pragma once

#include "ui/qt/qt_runtime.h"
#include "ui/window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>

namespace testing_support {

class QtUser {
public:
    explicit QtUser(ui::qt::QtRuntime& rt) : rt_(rt)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start(10);
    }
    ~QtUser() { timer_.stop(); }
    QtUser(const QtUser&) = delete;
    QtUser& operator=(const QtUser&) = delete;

    // The next step, once the window with this caption is on top with nothing over it.
    QtUser& on(std::string caption, std::function<void(QWidget& shown, ui::Window& w)> act)
    {
        steps_.push_back({std::move(caption), nullptr, [act = std::move(act), this](QWidget* top) {
                              ui::Window* w = rt_.topWindow();
                              act(*top, *w);
                          }});
        return *this;
    }

    // The next step, once a modal Qt dialog of type D shows (a message box, the printer dialog).
    template <class D>
    QtUser& onDialog(std::string what, std::function<void(D& dialog)> act)
    {
        steps_.push_back({std::move(what), [](QWidget* modal) { return qobject_cast<D*>(modal) != nullptr; },
                          [act = std::move(act)](QWidget* modal) { act(*qobject_cast<D*>(modal)); }});
        return *this;
    }

    // Message boxes nobody expected and steps never taken, one a line; empty when all went as
    // planned.
    std::string problems() const
    {
        std::string out = problems_;
        for (const Step& s : steps_) out += "never came: " + s.what + "\n";
        return out;
    }

private:
    struct Step {
        std::string what;
        std::function<bool(QWidget*)> isDialog;  // null: a window of the runtime named `what`
        std::function<void(QWidget*)> act;
    };

    void tick()
    {
        if (acting_) return;
        QWidget* modal = QApplication::activeModalWidget();
        ui::Window* top = rt_.topWindow();
        QWidget* shown = top ? rt_.widgetOf(*top) : nullptr;
        const bool dialogOnTop = modal && modal != shown;
        if (!steps_.empty()) {
            Step& next = steps_.front();
            const bool ready = next.isDialog ? dialogOnTop && next.isDialog(modal)
                                             : !dialogOnTop && shown && top->caption() == next.what;
            if (ready) {
                Step step = std::move(next);
                steps_.pop_front();
                acting_ = true;
                step.act(step.isDialog ? modal : shown);
                acting_ = false;
                waitingSince_ = std::chrono::steady_clock::now();
                return;
            }
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && dialogOnTop) {
            problems_ += "unexpected message: " + box->windowTitle().toStdString() + ": " + box->text().toStdString() + "\n";
            box->close();
            return;
        }
        // A step that has not come in half a minute will not come, however busy the machine: let the
        // procedure end.
        if (std::chrono::steady_clock::now() - waitingSince_ > std::chrono::seconds(30)) {
            if (dialogOnTop) modal->close();
            else if (shown) shown->close();
        }
    }

    ui::qt::QtRuntime& rt_;
    QTimer timer_;
    std::deque<Step> steps_;
    std::string problems_;
    bool acting_ = false;
    std::chrono::steady_clock::time_point waitingSince_ = std::chrono::steady_clock::now();
};

// Clicks the button with this text in a window.
inline void click(QWidget& shown, const QString& text)
{
    for (QAbstractButton* b : shown.findChildren<QAbstractButton*>()) {
        if (b->text() == text && b->isVisible()) {
            b->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString() << " in " << shown.windowTitle().toStdString();
}

}  // namespace testing_support
