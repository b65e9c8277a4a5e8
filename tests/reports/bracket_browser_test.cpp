// The bracket pages as a browser draws them: headless chromium takes a screenshot of a 64-man
// bracket's web page and of a Print All file, and the picture, read against the page's text,
// shows ink in the band of the last column (the place cells of the 3rd, 5th and 7th places)
// and runs of ink down the columns where the connectors stand. Skipped only when chromium
// cannot start.
#include "bracket_page_fixture.h"

#include "reports/bracket_pages/publish_bracket_html.h"
#include "reports/bracket_pages/web_bracket_pages.h"
#include "reports/web_page_frame/web_page_frame.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace bracket_page_test;
using namespace testing_support;

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 3600;
constexpr int kHeight = 6000;

std::string quoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The page as chromium draws it in a window of kWidth by kHeight; a null image when chromium drew
// nothing (the time limit only ends a chromium that hangs, long after any busy machine's drawing).
QImage Screenshot(const fs::path& page, const fs::path& folder)
{
    const fs::path png = folder / (page.stem().string() + ".png");
    const std::string command = "timeout 240 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars"
                                " --user-data-dir=" +
                                quoted((folder / "chromium").string()) + " --window-size=" + std::to_string(kWidth) +
                                "," + std::to_string(kHeight) + " --screenshot=" + quoted(png.string()) + " " +
                                quoted("file://" + page.string()) + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 || !fs::exists(png)) return {};
    return QImage(QString::fromStdString(png.string()));
}

// A stroke that falls between two columns of pixels inks both lightly.
bool ink(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 175; }
bool mark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 190; }

// The rows of the tallest stretch between two rules (or banners) of the page: the drawing.
std::pair<int, int> DrawingRows(const QImage& image)
{
    std::vector<int> rules;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0, longest = 0;
        for (int x = 0; x < image.width(); ++x) longest = std::max(longest, run = mark(image, x, y) ? run + 1 : 0);
        if (longest * 10 >= image.width() * 4) rules.push_back(y);
    }
    std::pair<int, int> tallest{0, 0};
    for (std::size_t i = 1; i < rules.size(); ++i)
        if (rules[i] - rules[i - 1] > tallest.second - tallest.first) tallest = {rules[i - 1] + 1, rules[i] - 1};
    return tallest;
}

// The drawing as the browser shows it, checked against its text: ink down the column of every
// separator where the text has connectors, and ink in the band of the last drawn column.
void ExpectDrawnAsWritten(const QImage& image, const std::vector<std::string>& lines, int width)
{
    const auto [top, bottom] = DrawingRows(image);
    ASSERT_GT(bottom - top, 500) << "no drawing found";
    std::vector<int> profile(std::size_t(image.width()), 0);
    int left = image.width(), firstRow = -1;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ink(image, x, y)) {
                ++profile[std::size_t(x)];
                left = std::min(left, x);
                if (firstRow < 0) firstRow = y;
            }
    // The width of a character: first from the drawing's first line, a slot of column 1 whose
    // separator is its rightmost ink; then from each column of connectors found.
    int firstLineRight = 0;
    for (int y = firstRow; y <= firstRow + 6; ++y)
        for (int x = 0; x < image.width() / 2; ++x)
            if (ink(image, x, y)) firstLineRight = std::max(firstLineRight, x);
    double cw = (firstLineRight - left) / 30.5;
    ASSERT_GT(cw, 3.0);

    int checked = 0;
    for (int k = 1; k <= width; ++k) {
        const std::size_t at = std::size_t(31 * k - 1);
        int drawn = 0;
        for (const std::string& line : lines) {
            const std::string sep = Chars(line, at, 1);
            drawn += sep == "|" || sep == "+";
        }
        if (drawn < 4) continue;
        const double predicted = left + (double(at) + 0.4) * cw;
        auto stroke = [&](int x) { return std::max(profile[std::size_t(x)], profile[std::size_t(x + 1)]); };
        int best = int(predicted);
        for (int x = int(predicted - cw / 2); x <= int(predicted + cw / 2); ++x)
            if (stroke(x) > stroke(best)) best = x;
        // Each "|" or "+" inks several rows of its column of pixels.
        EXPECT_GE(stroke(best), 4 * drawn) << "the connectors right of column " << k;
        cw = (best - left) / (double(at) + 0.4);
        ++checked;
    }
    EXPECT_GE(checked, 6);

    bool written = false;
    for (const std::string& line : lines) written |= Trimmed(Column(line, width)) != "";
    ASSERT_TRUE(written) << "column " << width << " holds text";
    int inked = 0;
    for (int x = int(left + 31 * (width - 1) * cw); x < int(left + (31 * width - 1) * cw) && x < image.width(); ++x)
        inked += profile[std::size_t(x)];
    EXPECT_GT(inked, 50) << "ink in the band of column " << width;
}

class BracketBrowser : public BracketPageTest {
protected:
    void SetUp() override
    {
        BracketPageTest::SetUp();
        if (std::system("command -v chromium >/dev/null 2>&1") != 0) GTEST_SKIP() << "chromium is not installed";
        // Two classes on one grid.
        build({{"215", "64:Dbl Elim 8 Places"}, {"220", "64:Dbl Elim 8 Places"}});
        const records::Weights w = weight("215");
        core::FileUse slotsOpen(app, app.xRef), resultsOpen(app, app.Results), wrestlersOpen(app, app.wrestlers),
            weightsOpen(app, app.Weights);
        int n = 0;
        for (int m = w.STARTSTOP(1, 1); m <= w.STARTSTOP(1, 2); ++m)
            for (int side : {records::Side::Top, records::Side::Bottom}) {
                ++n;
                setSlot("215", m, side, wrestler("215", "Wrestler " + std::to_string(n), "T" + std::to_string(n % 7), "12", 9, 2));
            }
        for (int m = 1; m <= w.STARTSTOP(w.SESSIONS, 2); ++m) decide("215", m, records::Side::Top);
        app.Misc.rec.STATUS = records::TourneyStatus::Finished;
        app.Misc.rec.BRKPRINTYEAR = 1;
        app.Misc.rec.BRKPRINTRECORD = 1;
        web = app.ProgramFolder / "web";
        fs::create_directories(web);
    }

    void expectWholeDrawing(const fs::path& page)
    {
        const QImage image = Screenshot(page, temp.path());
        ASSERT_FALSE(image.isNull()) << "chromium took no screenshot of " << page;
        const auto blocks = PreBlocks(page);
        ASSERT_FALSE(blocks.empty());
        ExpectDrawnAsWritten(image, blocks.front(), weight("215").MAXWIDE);
    }

    fs::path web;
};

TEST_F(BracketBrowser, AWebPageShowsEveryColumnAndConnector)
{
    app.WebSiteName = "demo";
    app.Weights.rec = weight("215");
    app.TextFileName = reports::WebPageFile(app, "brk002.htm");
    ASSERT_TRUE(reports::WebBracketPage(app));
    expectWholeDrawing(app.TextFileName);
}

TEST_F(BracketBrowser, APrintAllFileShowsEveryColumnAndConnector)
{
    app.PrintAllWeights = 1;
    ui.fileDialog("Save HTML File").choose(web / "all.htm");
    ui.window("Setting up Bracket ...");
    {
        core::FileUse weights(app, app.Weights);
        reports::PublishBracketHtml(app);
    }
    ASSERT_EQ(ui.messages().size(), 0u);
    expectWholeDrawing(web / "all.htm");
}

}  // namespace
