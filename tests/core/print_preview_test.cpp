// The print preview: the thumbnail grid and its page texts, paging, the page spin, zooming,
// the jump and display windows, and a band report shown page for page.
#include "app_fixture.h"
#include "print/report.h"
#include "core/output/print_preview.h"
#include "core/output/report_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_support;
using core::PreviewChoice;

namespace {

using Lines = std::vector<std::string>;

// A test queues a script under the window's caption before it calls the preview, because the call
// returns only once the window has closed. The steps are played during that call: typing, keys and
// menus drive the window, and inspect looks at it between two steps. What outlives the window is
// checked afterwards, through the returned choice, ResponseCode and ui.seen. An empty leftovers()
// at the end shows that the queued scripts and answers were used up.
constexpr const char* kPreview = "Report Preview";

constexpr ui::Id kZoomedPage = core::previewZoomedPage;
// Thumbnails are counted from 1 and their ids follow one another, so thumb(1) is
// previewFirstThumbnail itself and thumb(3) lies two above it.
ui::Id thumb(int k) { return core::previewFirstThumbnail + k - 1; }

// A document whose page k reads "Page k".
print::Document pagesNumbered(int count, print::PageSetup paper = print::letterPortrait)
{
    // Each page holds a single text item, so the first line read from a thumbnail is enough to
    // tell which page it shows. The pages are numbered from 1, as in the status texts.
    print::Document doc;
    for (int k = 1; k <= count; ++k)
        doc.addPage(paper).add(print::TextItem{{1000, 1000, 6000, 200}, "Page " + std::to_string(k), print::serif(12)});
    return doc;
}

// The page each shown thumbnail holds, by its text; hidden thumbnails are left out.
std::vector<std::string> shownThumbnails(const ui::WindowModel& w)
{
    std::vector<std::string> shown;
    // A hundred ids cover the largest grid used here, 10 x 10. A hidden thumbnail is skipped
    // before its page is read, so the result lists just what the user would see, in grid order.
    for (int k = 1; k <= 100; ++k) {
        if (!w.isShown(thumb(k))) continue;
        std::vector<std::string> lines = w.pageLines(thumb(k));
        // A thumbnail that is shown without any text still gets an entry. It then makes the
        // comparison fail instead of passing for a hidden one.
        shown.push_back(lines.empty() ? "(no page)" : lines.front());
    }
    return shown;
}

bool menuUsable(const ui::WindowModel& w, const std::string& path)
{
    // The path has to match exactly one item. A path that matches none, or several, also gives
    // false, so a false result does not by itself prove that the item exists and is greyed.
    std::vector<const ui::MenuState*> found = w.menuMatches(path);
    return found.size() == 1 && w.isMenuUsable(found.front()->id);
}

const ui::ControlState& control(const ui::WindowModel& w, const std::string& text)
{
    std::vector<const ui::ControlState*> found = w.matches(text);
    // A label that matches no control, or more than one, ends the test with a description of the
    // whole window, since there would be no sensible control to return a reference to.
    if (found.size() != 1) throw std::logic_error("no single control " + text + "\n" + w.describe());
    return *found.front();
}

double spinValue(const ui::WindowModel& w, const std::string& text) { return control(w, text).value.asNumber(); }

using PrintPreviewTest = AppTest;

TEST_F(PrintPreviewTest, PageTextsFollowTheGridAndTheNextPages)
{
    // nexts is the number of PageDown presses made after the grid is set; the fields after it are
    // what the window must show once they are done.
    struct Case {
        int pages, across, down, nexts;
        std::string pageText;
        std::vector<std::string> thumbnails;
        bool nextOn, previousOn;
    };
    // A step forward moves by a whole grid. Six pages in 2 x 2 start at page 1, and one step of 4
    // leads to page 5, which leaves two thumbnails; a second step would start at page 9, so the
    // preview stays. With 12 pages in 2 x 3 the step is 6 and leads to page 7. The text has the
    // singular form when one page is shown, even in a larger grid, as for page 5 of 5.
    const Case cases[] = {
        {6, 2, 2, 0, "Pages 1-4 of 6", {"Page 1", "Page 2", "Page 3", "Page 4"}, true, false},
        {6, 2, 2, 1, "Pages 5-6 of 6", {"Page 5", "Page 6"}, false, true},
        {6, 2, 2, 2, "Pages 5-6 of 6", {"Page 5", "Page 6"}, false, true},  // no page beyond the last
        {5, 2, 2, 1, "Page 5 of 5", {"Page 5"}, false, true},
        {7, 1, 1, 2, "Page 3 of 7", {"Page 3"}, true, true},
        {12, 2, 3, 1, "Pages 7-12 of 12", {"Page 7", "Page 8", "Page 9", "Page 10", "Page 11", "Page 12"}, false, true},
        {3, 10, 10, 0, "Pages 1-3 of 3", {"Page 1", "Page 2", "Page 3"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + " pages, " + std::to_string(c.across) + " x " + std::to_string(c.down) +
                     ", next x" + std::to_string(c.nexts));
        ui::WindowScript& script = ui.window(kPreview);
        // The grid is typed before the PageDown keys because it sets how far they move: after 2 x
        // 2 one key advances four pages, while in a 1 x 1 grid it would advance one.
        script.type("&Across:", std::to_string(c.across)).type("&Down:", std::to_string(c.down));
        for (int i = 0; i < c.nexts; ++i) script.key(ui::Key::PageDown);
        // The lambda may hold c by reference because the script is played by the PrintPreview call
        // further down, within the same pass of the loop.
        script.inspect([&](const ui::WindowModel& w) {
            // Status section 1 carries the page text and section 2 the zoom text; the other tests
            // read them by the same indexes.
            EXPECT_EQ(w.status[1], c.pageText);
            EXPECT_EQ(w.status[2], "No Zoom");
            EXPECT_EQ(shownThumbnails(w), c.thumbnails);
            EXPECT_FALSE(w.isShown(kZoomedPage));
            // Next is usable while pages remain beyond the grid, and Previous while the first
            // shown page is not page 1. Three pages in a 10 x 10 grid therefore disable both.
            EXPECT_EQ(menuUsable(w, "View > Next Page(s)"), c.nextOn);
            EXPECT_EQ(menuUsable(w, "View > Previous Page(s)"), c.previousOn);
        });
        script.press("Exit");
        EXPECT_EQ(core::PrintPreview(app, pagesNumbered(c.pages)), PreviewChoice::Exit);
        // The choice is reported twice, as the return value and in ResponseCode: Exit goes with
        // RequestCancelled, and Print with RequestCompleted in the next test.
        EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PrintPreviewTest, AOnePageReportDisablesTheSpinsAndTheViewMenu)
{
    ui.window(kPreview).press("Print");
    EXPECT_EQ(core::PrintPreview(app, pagesNumbered(1)), PreviewChoice::Print);
    EXPECT_EQ(app.ResponseCode, core::RequestCompleted);

    // The script holds no inspect step, so the checks use the window as it was last seen, after
    // the call has returned.
    const ui::WindowModel& w = ui.seen(kPreview);
    EXPECT_EQ(w.status[1], "Page 1 of 1");
    EXPECT_EQ(shownThumbnails(w), Lines({"Page 1"}));
    // With one page there is nothing to page through and no second thumbnail to lay out, so all
    // three spins are disabled, the grid ones included.
    for (const char* spin : {"&Page:", "&Across:", "&Down:"}) EXPECT_FALSE(w.isUsable(control(w, spin).id)) << spin;
    EXPECT_FALSE(menuUsable(w, "View > Next Page(s)"));
    EXPECT_FALSE(menuUsable(w, "View > Jump to a page"));
    // Printing stays possible for a single page. This also shows that menuUsable can find a usable
    // item in this window, beside the two false results above.
    EXPECT_TRUE(menuUsable(w, "File > Print"));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PrintPreviewTest, NoPagesOpenNothingAndMeanExit)
{
    // ResponseCode starts at the opposite value, so the RequestCancelled expected below has to
    // come from the call itself.
    app.ResponseCode = core::RequestCompleted;
    EXPECT_EQ(core::PrintPreview(app, print::Document{}), PreviewChoice::Exit);
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    // No script is queued either: an empty document has to return before a window is opened.
    EXPECT_TRUE(ui.opened().empty());
}

TEST_F(PrintPreviewTest, ThePageSpinTakesTheNearestPageAndPreviousGoesBackAGrid)
{
    ui.window(kPreview)
        .inspect([](const ui::WindowModel& w) {
            // The upper limit of the spin and the range in its tooltip both come from the page
            // count of the document, here 7.
            const ui::ControlState& spin = control(w, "&Page:");
            EXPECT_EQ(spin.high, 7);
            EXPECT_EQ(spin.tooltip, "Enter a page number from 1 to 7");
        })
        .type("&Page:", "99")
        .inspect([](const ui::WindowModel& w) {
            // The typed 99 is above the limit, so it is brought down to 7 and the preview moves
            // there; it is neither refused nor ignored.
            EXPECT_EQ(spinValue(w, "&Page:"), 7);
            EXPECT_EQ(w.status[1], "Page 7 of 7");
            EXPECT_EQ(shownThumbnails(w), Lines({"Page 7"}));
        })
        .type("&Across:", "3")
        .menu("View > Previous Page(s)")
        .inspect([](const ui::WindowModel& w) {
            // The grid is now 3 x 1, so going back from page 7 lands on 7 - 3 = 4. The page spin
            // has to follow, because it shows the first page of the grid.
            EXPECT_EQ(w.status[1], "Pages 4-6 of 7");
            EXPECT_EQ(spinValue(w, "&Page:"), 4);
        })
        .key(ui::Key::PageUp)
        .key(ui::Key::PageUp)
        .inspect([](const ui::WindowModel& w) {
            // The first PageUp goes from 4 to 1, and the second has nowhere to go and leaves the
            // preview on page 1.
            EXPECT_EQ(w.status[1], "Pages 1-3 of 7");
            EXPECT_FALSE(menuUsable(w, "View > Previous Page(s)"));
        })
        .closeBox();
    // Closing the window by its close box counts as Exit, not as Print.
    EXPECT_EQ(core::PrintPreview(app, pagesNumbered(7)), PreviewChoice::Exit);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PrintPreviewTest, ClickingTheThirdThumbnailOnPageFiveZoomsToPageSevenAtPageWidth)
{
    // Three across from page 5 shows pages 5, 6 and 7, so the third thumbnail stands for 5 + 2 =
    // 7. The zoom has to open on the clicked page and not on the first page of the grid.
    ui.window(kPreview)
        .type("&Across:", "3")
        .type("&Page:", "5")
        .key(thumb(3), ui::Key::MouseLeft)
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(w.status[1], "Page 7 of 7");
            EXPECT_EQ(w.status[2], "Zoom (Page Width)");
            // The zoomed page and the thumbnails exclude each other: while one is shown the others
            // are hidden.
            EXPECT_TRUE(shownThumbnails(w).empty());
            ASSERT_TRUE(w.isShown(kZoomedPage));
            EXPECT_EQ(w.pageLines(kZoomedPage), Lines({"Page 7"}));
            EXPECT_EQ(w.find(kZoomedPage)->pageView.fit, ui::PageFit::Width);
            // The check mark must follow a zoom made with the mouse just as one chosen from the
            // menu, and leave No Zoom.
            EXPECT_TRUE(w.menuMatches("Zoom > Page Width").front()->checked);
            EXPECT_FALSE(w.menuMatches("Zoom > No Zoom").front()->checked);
            EXPECT_FALSE(menuUsable(w, "View > Next Page(s)"));
        })
        .key(kZoomedPage, ui::Key::MouseLeft)  // back to the thumbnails, at the same page
        .inspect([](const ui::WindowModel& w) {
            // The clicked page has become the first page of the grid. Though three fit across,
            // page 7 is the last, so one thumbnail is shown and not pages 5 to 7 as before.
            EXPECT_EQ(w.status[2], "No Zoom");
            EXPECT_EQ(w.status[1], "Page 7 of 7");
            EXPECT_FALSE(w.isShown(kZoomedPage));
            EXPECT_EQ(shownThumbnails(w), Lines({"Page 7"}));
        })
        .press("Exit");
    core::PrintPreview(app, pagesNumbered(7));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PrintPreviewTest, ZoomModesShowOnePageAndStepOnePageAtATime)
{
    // A mode can be reached from the Zoom menu and from the popup of the Zoom button, under
    // different wording; both have to give the same status text, fit and factor.
    struct Mode {
        const char* menuItem;
        const char* popupItem;
        const char* status;
        ui::PageFit fit;
        // The factor is 1.0 for full size. It is 0 for Page Width, where the fit decides the size
        // and no factor applies.
        double factor;
    };
    const Mode modes[] = {
        {"Zoom > 50 Percent", "50%", "Zoom (50%)", ui::PageFit::Zoom, 0.5},
        {"Zoom > 75 Percent", "75%", "Zoom (75%)", ui::PageFit::Zoom, 0.75},
        {"Zoom > 100 Percent", "100%", "Zoom (100%)", ui::PageFit::Zoom, 1.0},
        {"Zoom > 200 Percent", "200%", "Zoom (200%)", ui::PageFit::Zoom, 2.0},
        {"Zoom > 300 Percent", "300%", "Zoom (300%)", ui::PageFit::Zoom, 3.0},
        {"Zoom > Page Width", "Page Width", "Zoom (Page Width)", ui::PageFit::Width, 0},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.menuItem);
        // This builds the check for a given page. The page is captured by value, since the
        // parameter is gone when the script plays; m is a reference and stays valid until
        // PrintPreview returns.
        auto zoomed = [&](int page) {
            return [&m, page](const ui::WindowModel& w) {
                EXPECT_EQ(w.status[2], m.status);
                EXPECT_EQ(w.status[1], "Page " + std::to_string(page) + " of 3");
                const ui::ControlState& shown = *w.find(kZoomedPage);
                EXPECT_TRUE(w.isShown(kZoomedPage));
                EXPECT_EQ(shown.pageView.fit, m.fit);
                EXPECT_EQ(shown.pageView.zoom, m.fit == ui::PageFit::Zoom ? m.factor : 0);
                EXPECT_EQ(w.pageLines(kZoomedPage), Lines({"Page " + std::to_string(page)}));
                EXPECT_TRUE(shownThumbnails(w).empty());
            };
        };
        // Two pages fit across, yet a zoomed step moves by one: three steps from page 1 of 3 stop
        // at page 3, and one back gives page 2. Had the grid size counted, the steps would have
        // skipped page 2.
        ui.window(kPreview)
            .type("&Across:", "2")
            .menu(m.menuItem)
            .inspect(zoomed(1))
            .menu("View > Next Page(s)")
            .key(ui::Key::PageDown)
            .key(ui::Key::PageDown)  // already on the last page
            .inspect(zoomed(3))
            .key(ui::Key::PageUp)
            .inspect(zoomed(2))
            .press("Zoom")
            .popup("No Zoom")
            .inspect([](const ui::WindowModel& w) {
                EXPECT_EQ(w.status[2], "No Zoom");
                // Leaving the zoom keeps page 2 as the first page, and the two-across grid set at
                // the start is still in force, so pages 2 and 3 appear.
                EXPECT_EQ(w.status[1], "Pages 2-3 of 3");
            })
            .press("Zoom")
            .popup(m.popupItem)
            .inspect(zoomed(2))
            .type("&Down:", "1")  // a new grid leaves the zoom
            .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.status[2], "No Zoom"); })
            .press("Exit");
        core::PrintPreview(app, pagesNumbered(3));
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PrintPreviewTest, ThumbnailsKeepThePagesProportionsInTheWindowsUnits)
{
    // The rectangles are given as x, y, width and height in the units of the window.
    struct Case {
        print::PageSetup paper;
        int width, height, across, down;
        ui::Rect first, second;  // thumbnails 1 and 2 (second: zero when there is none)
    };
    // Letter paper measures 8.5 by 11 inches. A portrait page 153 high is 153 x 8.5 / 11 = 118.2
    // wide, cut to 118, and a landscape page 88 high is 88 x 11 / 8.5 = 113.9 wide, cut to 113.
    // The next thumbnail starts three units after the end of the one before: 1 + 118 + 3 = 122
    // across, 1 + 88 + 3 = 92 down.
    const Case cases[] = {
        // 2 x 2 in 480 x 330: cells of 237 x 153, a portrait page 118 wide.
        {print::letterPortrait, 480, 330, 2, 2, {1, 1, 118, 153}, {122, 1, 118, 153}},
        // A landscape page in a tall window: as wide as the grid, its height from the ratio.
        {print::letterLandscape, 200, 400, 1, 1, {1, 1, 198, 153}, {}},
        // 1 x 2: the second thumbnail starts three units below the first.
        {print::letterLandscape, 300, 200, 1, 2, {1, 1, 113, 88}, {1, 92, 113, 88}},
        // A window too small for its grid still gives thumbnails of at least a unit.
        {print::letterPortrait, 4, 10, 3, 3, {1, 1, 1, 1}, {5, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ui.window(kPreview)
            .resize(c.width, c.height)
            .type("&Across:", std::to_string(c.across))
            .type("&Down:", std::to_string(c.down))
            .inspect([&](const ui::WindowModel& w) {
                EXPECT_EQ(w.find(thumb(1))->place, c.first);
                // A zero width marks a case without a second thumbnail, whose place is then not
                // compared.
                if (c.second.width > 0) {
                    EXPECT_EQ(w.find(thumb(2))->place, c.second);
                }
            })
            .press("Exit");
        core::PrintPreview(app, pagesNumbered(4, c.paper));
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PrintPreviewTest, JumpAndChangeDisplayWindowsMoveThePreview)
{
    // Three scripts work together here. Each menu step opens one of the small windows queued
    // below, whose own script then plays up to the step that closes it, and the next inspect sees
    // what the preview made of it.
    ui.window(kPreview)
        .menu("View > Jump to a page")
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.status[1], "Page 5 of 7"); })
        .menu("View > Jump to a page")  // cancelled: stays
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.status[1], "Page 5 of 7"); })
        .menu("View > Change Display")
        .inspect([](const ui::WindowModel& w) {
            // The new grid of 3 x 2 has room for six pages, but from page 5 of 7 just three
            // remain.
            EXPECT_EQ(w.status[1], "Pages 5-7 of 7");
            EXPECT_EQ(spinValue(w, "&Across:"), 3);
            EXPECT_EQ(spinValue(w, "&Down:"), 2);
        })
        .menu("View > Change Display")  // the close box keeps what the window shows
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(spinValue(w, "&Across:"), 4); })
        .press("Exit");
    // This script serves two openings of the window: &Jump ends the first and Cancel the second.
    // The second must start at page 5, where the preview stands, and its typed 2 must be dropped.
    ui.window("Jump to a Report Page")
        .inspect([](const ui::WindowModel& w) {
            const ui::ControlState& spin = control(w, "&Page:");
            EXPECT_EQ(spin.value.asNumber(), 1);
            EXPECT_EQ(spin.high, 7);
            EXPECT_EQ(spin.tooltip, "Select a page of the report");
        })
        .type("&Page:", "5")
        .press("&Jump")
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(spinValue(w, "&Page:"), 5); })
        .type("&Page:", "2")
        .press("Cancel");
    // Here too two openings share a script. The first ends with &Ok at 3 x 2; the second is closed
    // by its box with 4 typed and, unlike Cancel in the jump window, that value is taken over.
    ui.window("Change the Report Display")
        .type("Across", "3")
        .type("Down", "2")
        .press("&Ok")
        .type("Across", "4")
        .closeBox();
    core::PrintPreview(app, pagesNumbered(7));
    EXPECT_EQ(ui.leftovers(), "");
}

// A band report with group headers and footers over two pages reaches the preview page for
// page, as the report laid it out.
TEST_F(PrintPreviewTest, ABandReportWithGroupBreaksIsShownPageForPage)
{
    struct Entry {
        std::string team, name;
    };
    // The body is 1500 high. One team takes 300 for its header, 3 x 250 for its names and 200 for
    // its footer, 1250 in all; the next header of 300 would end at 1550, so the second team starts
    // on page 2.
    print::Report<Entry> report({print::letterPortrait, {1000, 1000, 6000, 1500}}, "Teams");
    report.pageHeader({1000, 500, 6000, 300}).text({0, 0, 6000, 200}, print::bold(print::serif(12)), print::Align::Centre,
                                                   std::string("Team Roster"));
    // The group breaks where the team changes from one printed entry to the next, so the entries
    // of a team have to be printed together. The reference is needed because the bands below are
    // added to the report's own group.
    auto& team = report.groupOn([](const Entry& e) { return e.team; });
    team.header(300).text({0, 0, 6000, 200}, print::bold(print::sans(10)), print::Align::Left,
                          [](const Entry& e) { return "Team " + e.team; });
    team.footer(200).text({0, 0, 6000, 200}, print::sans(8), print::Align::Left,
                          [](const Entry& e) { return "End of " + e.team; });
    report.detail(250).text({200, 0, 5800, 250}, print::sans(10), print::Align::Left,
                            [](const Entry& e) { return e.name; });
    for (const char* name : {"Abel", "Ames", "Avery"}) report.print({"Alton", name});
    for (const char* name : {"Bond", "Burke", "Byrd"}) report.print({"Baker", name});
    // Nothing is printed after Byrd that could show the team has ended, so the footer of the last
    // team depends on this call.
    const print::Document doc = report.finish();
    // The checks below index the second page, so the test has to stop here if there is none.
    ASSERT_EQ(doc.pageCount(), 2u);

    ui.window(kPreview).type("&Across:", "2").press("Print");
    EXPECT_EQ(core::PrintPreview(app, doc), PreviewChoice::Print);

    const ui::WindowModel& w = ui.seen(kPreview);
    EXPECT_EQ(w.status[1], "Pages 1-2 of 2");
    // The pages are compared with the document first and then with written-out lines; the second
    // comparison would also catch a wrong layout that the preview showed faithfully.
    EXPECT_EQ(w.pageLines(thumb(1)), doc.pages[0].readLines());
    EXPECT_EQ(w.pageLines(thumb(2)), doc.pages[1].readLines());
    EXPECT_EQ(w.pageLines(thumb(1)), Lines({"Team Roster", "Team Alton", "Abel", "Ames", "Avery", "End of Alton"}));
    EXPECT_EQ(w.pageLines(thumb(2)), Lines({"Team Roster", "Team Baker", "Bond", "Burke", "Byrd", "End of Baker"}));
    // Comparing the items themselves covers more than their text.
    EXPECT_EQ(w.find(thumb(2))->pageView.page->items, doc.pages[1].items);
    EXPECT_EQ(ui.leftovers(), "");
}

// A print the printer refuses is reported over the preview, which stays on the page and zoom
// the user had chosen, so Print can be tried again (or Exit chosen) without paging back.
TEST_F(PrintPreviewTest, ARefusedPrintKeepsThePreviewOnItsPageAndZoom)
{
    // The refusal applies to one print, so the second press of Print in the script goes through.
    ui.failNextPrint("No printer is set up.");
    ui.window(kPreview)
        .key(ui::Key::PageDown)
        .key(ui::Key::PageDown)
        .menu("Zoom > 200 Percent")
        .press("Print")
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(w.status[1], "Page 3 of 7");
            EXPECT_EQ(w.status[2], "Zoom (200%)");
            EXPECT_EQ(w.pageLines(kZoomedPage), Lines({"Page 3"}));
        })
        .press("Print");
    ui.message("Print Report").answer(ui::Ok);
    EXPECT_TRUE(core::PreviewAndPrint(app, pagesNumbered(7)));
    EXPECT_EQ(app.ResponseCode, core::RequestCompleted);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().front().box.text, "No printer is set up.");
    ASSERT_EQ(ui.printed().size(), 1u);
    // The whole report is printed, though the preview was zoomed in on page 3 at the time.
    EXPECT_EQ(ui.printed().front().document.pageCount(), 7u);
    // A single opening shows that the preview stayed up through the refusal and was not closed and
    // opened again.
    EXPECT_EQ(ui.opened(), Lines({kPreview}));
    EXPECT_EQ(ui.leftovers(), "");

    // Exit after a refused print prints nothing and says so to the caller.
    ui.failNextPrint("No printer is set up.");
    ui.window(kPreview).press("Print").press("Exit");
    ui.message("Print Report").answer(ui::Ok);
    EXPECT_FALSE(core::PreviewAndPrint(app, pagesNumbered(2)));
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    // The lists of printed documents and messages grow over the whole test, so a count still at 1
    // means that this second part printed nothing.
    EXPECT_EQ(ui.printed().size(), 1u);
    EXPECT_EQ(ui.leftovers(), "");
}

// Every print on the PDF file printer replaces the one file Print Setup chose: each says where
// it went, from the preview and straight to the printer alike; a printer prints without a word.
TEST_F(PrintPreviewTest, EachPrintOnThePdfFilePrinterNamesTheFileItWrote)
{
    app.Printer = ui::PrinterSettings{.printerName = "Print to File (PDF)", .pdfFile = temp.path() / "report.pdf"};
    ui.window(kPreview).press("Print");
    // The answer is given twice, once for the print from the preview and once for the direct one
    // after it.
    ui.message("Print Report").answer(ui::Ok, 2);
    EXPECT_TRUE(core::PreviewAndPrint(app, pagesNumbered(2)));
    EXPECT_TRUE(core::PrintPages(app, pagesNumbered(1)));
    ASSERT_EQ(ui.messages().size(), 2u);
    for (const ui::ShownMessage& m : ui.messages()) {
        EXPECT_EQ(m.box.text, "The report was written to the PDF file|" + (temp.path() / "report.pdf").string());
        EXPECT_EQ(m.box.icon, ui::Icon::Information);
    }
    EXPECT_EQ(ui.printed().size(), 2u);

    // No PDF file is set for this printer, and the message count must stay at the two from before.
    app.Printer = ui::PrinterSettings{.printerName = "Office Laser"};
    EXPECT_TRUE(core::PrintPages(app, pagesNumbered(1)));
    EXPECT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
