// The splash, the about box and the update notice.
#include "app_fixture.h"
#include "frame/identity_windows.h"

using namespace testing_support;

namespace {

class IdentityWindows : public AppTest {
protected:
    // Set before each test body runs, since the splash and the about box are both searched for
    // exactly this text.
    IdentityWindows() { app.VersionText = "Version 7.3.03"; }
};

// The whole text has to match one of a control's two text fields, so a part of a longer line does
// not count.
bool shows(const ui::WindowModel& w, const std::string& text)
{
    for (const auto& c : w.controls)
        if (c.text == text || c.shown == text) return true;
    return false;
}

}  // namespace

TEST_F(IdentityWindows, TheSplashClosesOnAClickOrAfterTwoSeconds)
{
    // Each pass uses up one click script, so the fourth splash, opened below without a click, is
    // the one that tests the timer.
    for (ui::Key click : {ui::Key::MouseLeft, ui::Key::MouseLeft2, ui::Key::MouseRight}) {
        ui.window("Korvath").click(click);
        krv7::StartupSplash(app);
    }
    // Waits count hundredths of a second: 199 and then 1 make the 2 seconds.
    ui.window("Korvath").wait(199).inspect([](const ui::WindowModel& w) { EXPECT_FALSE(w.caption.empty()); }).wait(1);  // the window was still open after a moment less
    krv7::StartupSplash(app);
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    EXPECT_TRUE(shows(ui.seen("Korvath"), "Version 7.3.03"));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(IdentityWindows, TheAboutBoxShowsTheVersionSetAtStart)
{
    ui.window("About").press("&Close");
    krv7::AboutBox(app);
    EXPECT_TRUE(shows(ui.seen("About"), "Version 7.3.03"));
    EXPECT_TRUE(shows(ui.seen("About"), "Delmarsh"));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(IdentityWindows, TheUpdateNoticeClosesAfterFiveSeconds)
{
    // 499 and then 1 hundredths make the 5 seconds.
    ui.window("Korvath ...").wait(499).inspect([](const ui::WindowModel& w) { EXPECT_FALSE(w.caption.empty()); }).wait(1);  // the window was still open after a moment less
    krv7::UpdateInfoWindow(app);
    EXPECT_TRUE(shows(ui.seen("Korvath ..."), "For program & format updates:"));
    EXPECT_EQ(ui.leftovers(), "");
}
