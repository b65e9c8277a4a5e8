// The web site as a browser draws it: headless chromium takes screenshots of the home page, a
// team's results page and the page of a 64-line bracket, and each picture shows the page's
// look (its grey-green ground) with the data drawn on it, within the window's width. Skipped
// only when chromium cannot start.
#include "web_site_fixture.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace web_test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1600;
constexpr int kHeight = 2400;

std::string quoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Whether chromium is installed: only then are the pages drawn. An installed chromium that draws
// nothing fails the test, however long it takes: a busy machine never turns a drawing into a skip.
bool ChromiumInstalled() { return std::system("command -v chromium >/dev/null 2>&1") == 0; }

// The page as chromium draws it, `width` pixels wide; a null image when chromium drew nothing
// (the time limit only ends a chromium that hangs, long after any busy machine's drawing).
QImage Screenshot(const fs::path& page, const fs::path& folder, int width = kWidth)
{
    const fs::path png = folder / (page.stem().string() + ".png");
    const std::string command = "timeout 240 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars"
                                " --user-data-dir=" +
                                quoted((folder / "chromium").string()) + " --window-size=" + std::to_string(width) +
                                "," + std::to_string(kHeight) + " --screenshot=" + quoted(png.string()) + " " +
                                quoted("file://" + page.string()) + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 || !fs::exists(png)) return {};
    return QImage(QString::fromStdString(png.string()));
}

struct Ink {
    int rows = 0;          // rows of the picture with dark pixels
    int right = -1;        // the rightmost dark pixel
    long ground = 0;       // pixels of the page's ground colour
};
Ink InkOf(const QImage& image)
{
    Ink ink;
    const QColor ground(0xD3, 0xDC, 0xD5);
    for (int y = 0; y < image.height(); ++y) {
        bool dark = false;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qGray(c.rgb()) < 100) {
                dark = true;
                ink.right = std::max(ink.right, x);
            }
            if (std::abs(c.red() - ground.red()) < 4 && std::abs(c.green() - ground.green()) < 4 &&
                std::abs(c.blue() - ground.blue()) < 4)
                ++ink.ground;
        }
        if (dark) ++ink.rows;
    }
    return ink;
}

TEST_F(WebSiteTest, ChromiumDrawsTheHomeAndATeamsResultsOnThePagesGround)
{
    ASSERT_TRUE(generate());
    for (const char* page : {"home.htm", "rtltm002.htm"}) {
        SCOPED_TRACE(page);
        if (!ChromiumInstalled()) GTEST_SKIP() << "chromium is not installed";
        const QImage shot = Screenshot(web() / page, temp.path());
        ASSERT_FALSE(shot.isNull()) << "chromium drew nothing";
        const Ink ink = InkOf(shot);
        EXPECT_GT(ink.ground, long(shot.width()) * shot.height() / 4);  // the page's own ground
        EXPECT_GT(ink.rows, 150);                                          // banner, tables, footer
        EXPECT_LT(ink.right, shot.width() - 10);                           // nothing runs off the side
    }
}

// One 64-line class, every first-round line a wrestler.
class BigBracketTest : public sheet_test::SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        build({{"145", "64:Dbl Elim 8 Places"}});
        core::FileUse wrestlers(app, app.wrestlers), slotFile(app, app.xRef);
        ASSERT_EQ(app.wrestlers.stream(), kf::Ok);
        ASSERT_EQ(app.xRef.stream(), kf::Ok);
        for (int line = 1; line <= 64; ++line) {
            app.wrestlers.clearBuffer();
            app.wrestlers.rec.NAME = "Wrestler " + std::to_string(line);
            app.wrestlers.rec.TEAM = "T" + std::to_string(line % 7);
            app.wrestlers.rec.WEIGHT = "145";
            ASSERT_EQ(app.wrestlers.add(), kf::Ok);
            ASSERT_TRUE(findSlot("145", (line + 1) / 2, records::SideOfLine(line)));
            app.xRef.rec.WRSNUM = kf::Long(app.wrestlers.position());
            ASSERT_EQ(app.xRef.put(), kf::Ok);
        }
        ASSERT_EQ(app.wrestlers.flush(), kf::Ok);
        ASSERT_EQ(app.xRef.flush(), kf::Ok);
    }
};

TEST_F(BigBracketTest, ChromiumDrawsTheWholeBracketPageOfA64LineClass)
{
    ui.window("Calculate Team Scores");
    ASSERT_TRUE(reports::GenerateWebSite(app));
    const fs::path page = temp.path() / "web" / "brk002.htm";
    ASSERT_TRUE(fs::exists(page));
    if (!ChromiumInstalled()) GTEST_SKIP() << "chromium is not installed";
    const QImage shot = Screenshot(page, temp.path(), 3600);
    ASSERT_FALSE(shot.isNull()) << "chromium drew nothing";
    const Ink ink = InkOf(shot);
    EXPECT_GT(ink.rows, 400);                  // the drawing's lines, one under another
    EXPECT_LT(ink.right, shot.width() - 10);  // every column within the window
}

}  // namespace
}  // namespace web_test
