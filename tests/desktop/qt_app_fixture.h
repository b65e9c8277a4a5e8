// An App on a fresh program folder, run by the Qt backend on the offscreen platform (one
// runtime for the whole test binary), its user played by a QtUser; and what the tests of
// the desktop share: the rows a list shows, screenshots.
// Set KRV_SCREENSHOTS to a folder to keep a copy of the screenshots.
#pragma once

#include "qt_user.h"
#include "screenshot.h"
#include "temp_folder.h"
#include "core/app/app.h"
#include "core/app/open_data_file.h"
#include "ui/qt/qt_runtime.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace testing_support {

class QtAppTest : public InTempFolder {
protected:
    static void SetUpTestSuite()
    {
        if (runtime) return;
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "desktop_tests";
        static char* argv[] = {name, nullptr};
        runtime = new ui::qt::QtRuntime(argc, argv);  // lives until the process ends
        // These tests act the moment a window shows, where a person would first read it. What a
        // window takes in its first moments is tested on a real X server (tests/xdesktop) and by
        // the typed-ahead tests, which turn the guard back on.
        runtime->guardFirstMoments(false);
    }

    QtAppTest()
    {
        core::InitGlobalData(app);
        app.ProgramFolder = temp.path();
        std::filesystem::create_directories(app.dataFolder());
        core::SetSharedFileNames(app);
        app.DataVersion = 33;
    }

    // Saves a picture of the window in the test's folder, and in $KRV_SCREENSHOTS when set.
    void screenshot(QWidget& shown, const std::string& name)
    {
        EXPECT_TRUE(SaveScreenshot(shown, temp / name));
    }

    static inline ui::qt::QtRuntime* runtime = nullptr;
    core::App app{*runtime};
    QtUser user{*runtime};
};

// A window that shows a page to be read fills the screen's free area, less the window
// manager's title bar and borders.
inline void expectAsLargeAsTheScreen(QWidget& shown)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_GE(shown.width(), free.width() - 40) << "the window is " << shown.width() << " wide on a screen of "
                                                << free.width();
    EXPECT_GE(shown.height(), free.height() - 80) << "the window is " << shown.height() << " high on a screen of "
                                                  << free.height();
}

// The list in a window whose first column has this title.
inline QTreeWidget* listTitled(QWidget& shown, const QString& firstColumn)
{
    for (QTreeWidget* t : shown.findChildren<QTreeWidget*>())
        if (t->headerItem()->text(0) == firstColumn) return t;
    ADD_FAILURE() << "no list with a column " << firstColumn.toStdString();
    return nullptr;
}

// A list is full when every row it holds is wholly in view and one more would not have fitted,
// or when it holds all `records` there are. Empty when it is; else what it shows.
inline std::string unfilled(QTreeWidget* tree, int records)
{
    if (!tree) return "no list";
    const QRect view = tree->viewport()->rect();
    const int rows = tree->topLevelItemCount();
    int whole = 0;
    for (int i = 0; i < rows; ++i)
        if (view.contains(tree->visualItemRect(tree->topLevelItem(i)))) ++whole;
    const int rowHeight = rows > 0 ? tree->visualItemRect(tree->topLevelItem(0)).height() : 0;
    const bool roomForMore = rowHeight > 0 && (whole + 1) * rowHeight <= view.height();
    if (whole == rows && (!roomForMore || rows == records)) return "";
    std::ostringstream out;
    out << rows << " rows, " << whole << " of them in view, in a list " << view.height() << " pixels high with rows of "
        << rowHeight << ", of " << records << " records";
    return out.str();
}

}  // namespace testing_support
