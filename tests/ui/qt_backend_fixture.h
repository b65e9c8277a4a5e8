// The Qt backend under QT_QPA_PLATFORM=offscreen, one runtime for the whole test binary,
// and what its tests share: finding widgets, running a window's loop, keeping screenshots.
#pragma once

#include "screenshot.h"
#include "temp_folder.h"
#include "ui/qt/qt_runtime.h"
#include "ui/window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace testing_support {

// First moments long enough that a key a test types "at once" is in them, whatever the load.
constexpr int kCertainly = 60000;

// Plays the user once the modal dialog of type D is up (a message box, the printer dialog).
// What is queued before a window shows is taken before it shows, so the step waits for it.
template <class D>
void OnceUp(std::function<void(D&)> act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act)] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start(1);
}

class QtBackend : public testing_support::InTempFolder {
protected:
    static void SetUpTestSuite()
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "krv_ui_qt_tests";
        static char* argv[] = {name, nullptr};
        runtime = new ui::qt::QtRuntime(argc, argv);
        // These tests act the moment a window shows, where a person would first read it. What a
        // window takes in its first moments is tested on a real X server (tests/xdesktop) and by
        // the typed-ahead tests, which turn the guard back on.
        runtime->guardFirstMoments(false);
    }
    static inline ui::qt::QtRuntime* runtime = nullptr;

    template <class W>
    static W* find(QWidget* in, const QString& text = {})
    {
        for (W* w : in->findChildren<W*>()) {
            if (text.isEmpty()) return w;
            if constexpr (std::is_base_of_v<QAbstractButton, W>)
                if (w->text() == text) return w;
        }
        return nullptr;
    }

    // Runs the window's loop until `until` is accepted; returns the events seen.
    static std::vector<std::string> loop(ui::Window& w, int until)
    {
        std::vector<std::string> seen;
        for (int guard = 0; guard < 100; ++guard) {
            ui::Event e = w.waitEvent();
            seen.push_back(ui::describe(e));
            if (e.accepted(until)) break;
        }
        return seen;
    }

    // Saves a picture of the widget in the test's folder, and in $KRV_SCREENSHOTS when set.
    void screenshot(QWidget* shown, const std::string& name)
    {
        ASSERT_TRUE(SaveScreenshot(*shown, temp / name));
    }
};

}  // namespace testing_support
