// The pages of the web site one by one: the home page's standings, the weight-class, team and
// session pages and their edge cases.
#include "web_site_fixture.h"

#include "reports/web_site/web_home_pages.h"

#include <gtest/gtest.h>

namespace web_test {
namespace {

namespace fs = std::filesystem;

std::string unescaped(std::string s)
{
    static const std::vector<std::pair<std::string, std::string>> entities{
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};
    for (const auto& [entity, c] : entities)
        for (std::size_t at; (at = s.find(entity)) != std::string::npos;) s.replace(at, entity.size(), c);
    return s;
}

std::string trimmed(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(" \n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \n") - first + 1);
}

// The data rows of a page's list tables (heading rows left out), each cell's text unescaped
// and trimmed, tags inside it removed.
std::vector<std::vector<std::string>> rowsOf(const fs::path& page)
{
    std::string text;
    const std::string all = WebSiteTest::read(page);
    for (std::size_t at = 0; (at = all.find("<table class=\"list\">", at)) != std::string::npos;) {
        const std::size_t end = all.find("</table>", at);
        text += all.substr(at, end - at);
        at = end;
    }
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::vector<std::vector<std::string>> rows;
    static const std::regex row("<tr>(.*?)</tr>");
    static const std::regex cell("<td[^>]*>(.*?)</td>");
    static const std::regex tag("<[^>]*>");
    for (auto r = std::sregex_iterator(text.begin(), text.end(), row); r != std::sregex_iterator(); ++r) {
        const std::string inside = (*r)[1];
        std::vector<std::string> cells;
        for (auto c = std::sregex_iterator(inside.begin(), inside.end(), cell); c != std::sregex_iterator(); ++c)
            cells.push_back(trimmed(unescaped(std::regex_replace(std::string((*c)[1]), tag, ""))));
        if (!cells.empty()) rows.push_back(cells);
    }
    return rows;
}

bool hasRowWith(const std::vector<std::vector<std::string>>& rows, const std::string& cell)
{
    return std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return std::find(r.begin(), r.end(), cell) != r.end(); });
}

class WebPagesTest : public WebSiteTest {
protected:
    void setScores(const std::vector<std::pair<std::string, double>>& scores)
    {
        core::FileUse teams(app, app.Team);
        for (const auto& [abbreviation, score] : scores) {
            app.Team.rec.ABBRV = abbreviation;
            ASSERT_EQ(app.Team.get(records::TM_TMABBRVKEY), kf::Ok);
            app.Team.rec.SCORE = *kf::Decimal<9, 2>::fromDouble(score);
            ASSERT_EQ(app.Team.put(), kf::Ok);
        }
    }

    std::vector<std::vector<std::string>> homeRows()
    {
        app.TextFileName = web() / "home.htm";
        fs::create_directories(web());
        EXPECT_TRUE(reports::WebHomePage(app));
        EXPECT_EQ(testing_support::TidyWarnings(app.TextFileName), "");
        return rowsOf(app.TextFileName);
    }
};

TEST_F(WebPagesTest, HomeRanksTiesAsTheTeamAboveWithoutAPlace)
{
    setScores({{"SCR", 61.5}, {"AB", 61.5}, {"LL", 58}, {"DE", 58}});
    const auto rows = homeRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1.", "", ScriptTeam, "61.50"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"", "(tie)", AmpersandTeam, "61.50"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"3.", "", "Lonely Lakes", "58.00"}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"", "(tie)", "Dover East", "58.00"}));

    setScores({{"DE", -2.5}});
    EXPECT_EQ(homeRows().back(), (std::vector<std::string>{"4.", "", "Dover East", "-2.50"}));
}

TEST_F(WebPagesTest, HomeWithoutTeamsHasAnEmptyStandingsTableAndTheLogoQuoted)
{
    {
        core::FileUse teams(app, app.Team);
        std::vector<kf::FileBase::Position> all;
        EXPECT_EQ(app.Team.set(), kf::Ok);
        while (app.Team.next() == kf::Ok) all.push_back(app.Team.position());
        for (auto p : all) {
            ASSERT_EQ(app.Team.getAt(p), kf::Ok);
            ASSERT_EQ(app.Team.erase(), kf::Ok);
        }
    }
    EXPECT_TRUE(homeRows().empty());
    const std::string home = read(web() / "home.htm");
    EXPECT_NE(home.find("<img src=\"images/logo%20one.jpg\""), std::string::npos);
    EXPECT_NE(home.find("alt=\"Logo of Spring Open\""), std::string::npos);
    EXPECT_EQ(reports::StoredPictureAddress("/srv/pics/logo.jpg"), "/srv/pics/logo.jpg");
    EXPECT_EQ(reports::StoredPictureAddress("club/a#b.jpg"), "images/club/a%23b.jpg");
    EXPECT_EQ(reports::StoredPictureAddress("LOGO.v2.JPG"), "images/LOGO.v2.JPG");
}

// The Parts' edge cases, each on the page that shows it.
TEST_F(WebPagesTest, EdgeCasesOfTheWeightTeamAndSessionPages)
{
    ASSERT_TRUE(generate());
    // Four classes: a full group of three, then one with two empty heading cells.
    const std::string weights = read(web() / "wt.htm");
    std::size_t empty = 0;
    for (std::size_t at = 0; (at = weights.find("<td style=\"width: 33%\"></td>", at)) != std::string::npos; ++at) ++empty;
    EXPECT_EQ(empty, 2u);

    // Class 112 (record 3): the record named "Bye" is on no roster; a wrestler without bouts
    // has no record and no percentage.
    const auto roster112 = rowsOf(web() / "roswt003.htm");
    EXPECT_FALSE(hasRowWith(roster112, "Bye"));
    EXPECT_EQ(roster112.size(), 3u);

    // Class 119 (record 4): 2nd and 4th are the forfeit a double forfeit sent on, blank in
    // year, school and record.
    const auto places119 = rowsOf(web() / "placewt004.htm");
    ASSERT_EQ(places119.size(), 4u);
    EXPECT_EQ(places119[1], (std::vector<std::string>{"2nd", "Forfeit", "", "", ""}));
    EXPECT_EQ(places119[3], (std::vector<std::string>{"4th", "Forfeit", "", "", ""}));
    // Class 112: the bye took 4th place: no row.
    EXPECT_EQ(rowsOf(web() / "placewt003.htm").size(), 3u);

    // The double forfeit of 119 is in the pairings and in no results page, nor in any team's.
    EXPECT_TRUE(hasRowWith(rowsOf(web() / "pr001.htm"), "Hale"));
    EXPECT_FALSE(hasRowWith(rowsOf(web() / "rtlstd001.htm"), "Hale"));
    EXPECT_EQ(read(web() / "rtlap001.htm").find("Hale"), std::string::npos);
    // SCR is team record 2: Hale (double forfeit) has a section without rows; Grant's bye is
    // not listed, nor any place slot.
    const std::string scrResults = read(web() / "rtltm002.htm");
    EXPECT_NE(scrResults.find("119   Hale"), std::string::npos);
    const auto scrRows = rowsOf(web() / "rtltm002.htm");
    for (const auto& row : scrRows) EXPECT_NE(row.at(1), "Bye");
    EXPECT_FALSE(hasRowWith(scrRows, "Hale"));
    // A forfeit opponent reads "Forfeit" with no school.
    const auto abRows = rowsOf(web() / "rtltm003.htm");
    EXPECT_TRUE(std::any_of(abRows.begin(), abRows.end(), [](const auto& r) { return r.at(1) == "Forfeit" && r.at(2).empty(); }));

    // A non-scorer: "(NonScorer)" on the results page, missing from the summary.
    EXPECT_NE(read(web() / "rtltm005.htm").find("(NonScorer)"), std::string::npos);
    EXPECT_FALSE(hasRowWith(rowsOf(web() / "sumtm005.htm"), "Lowe"));
    // The team without wrestlers: "No Place Winners", empty tables.
    EXPECT_NE(read(web() / "plctm004.htm").find("<b>No Place Winners</b>"), std::string::npos);
    EXPECT_TRUE(rowsOf(web() / "rostm004.htm").empty());

    // The press-style line of a fall without a score text ends at the loser's team.
    const std::string ap = read(web() / "rtlap001.htm");
    EXPECT_NE(ap.find("Moss &lt;script&gt;alert(1)&lt;/script&gt; Fall Lowe Dover East<br>"), std::string::npos) << ap;
    EXPECT_NE(ap.find("Dec Baker A&amp;B &quot;C&quot;, 5-2<br>"), std::string::npos) << ap;
    // The weight results page: the loser's year after his name, "Forf" for a forfeit.
    const auto results125 = rowsOf(web() / "rtlwt005.htm");
    EXPECT_TRUE(hasRowWith(results125, "Forf"));
    EXPECT_TRUE(hasRowWith(results125, "Lowe, (12)"));

    // This tournament's photos only; none of its own: "No Photos Available".
    const std::string photos = read(web() / "pht.htm");
    EXPECT_NE(photos.find("src=\"images/mat%20one.jpg\""), std::string::npos);
    EXPECT_EQ(photos.find("elsewhere"), std::string::npos);
    {
        core::FileUse file(app, app.Photos);
        app.Photos.clearBuffer();
        app.Photos.rec.TOURNEYNUM = 1;
        ASSERT_EQ(app.Photos.setFrom(records::PHO_PICFILEKEY), kf::Ok);
        std::vector<kf::FileBase::Position> own;
        while (app.Photos.next() == kf::Ok && app.Photos.rec.TOURNEYNUM == 1) own.push_back(app.Photos.position());
        for (auto p : own) {
            ASSERT_EQ(app.Photos.getAt(p), kf::Ok);
            ASSERT_EQ(app.Photos.erase(), kf::Ok);
        }
    }
    app.TextFileName = web() / "pht.htm";
    ASSERT_TRUE(reports::WebPhotosPage(app));
    EXPECT_NE(read(web() / "pht.htm").find("No Photos Available<br>"), std::string::npos);
}

// File names are case-sensitive here and may hold several dots: a photo is linked by the name
// of its file as stored, never by its base name with ".jpg" put back.
TEST_F(WebPagesTest, APhotoIsLinkedByItsFileAsStored)
{
    photo(1, "FINALS.JPG", "");
    photo(1, "state.finals.jpg", "");
    photo(1, "/srv/pics/Mat.Two.jpeg", "");
    ASSERT_TRUE(generate());
    const std::string photos = read(web() / "pht.htm");
    for (const char* link : {"src=\"images/FINALS.JPG\"", "src=\"images/state.finals.jpg\"", "src=\"/srv/pics/Mat.Two.jpeg\"",
                             "src=\"images/mat%20one.jpg\""})
        EXPECT_NE(photos.find(link), std::string::npos) << link << "\n" << photos;
    for (const char* wrong : {"images/FINALS.jpg", "images/state.jpg", "images/Mat.jpg"})
        EXPECT_EQ(photos.find(wrong), std::string::npos) << wrong;
}

TEST_F(WebPagesTest, ASessionWithoutBoutsAndAFirstClassDeleted)
{
    // Nothing of the finals is queued or wrestled yet, and the first class stored is gone.
    for (const std::string& cls : {std::string("103"), std::string("112"), std::string("119"), MarkupClass})
        for (int m : {3, 4})
            changeMatch(cls, m, [](records::Results& r) {
                r.WRESTLED = 0;
                r.INQUEUE = 0;
            });
    {
        core::FileUse weights(app, app.Weights);
        ASSERT_EQ(app.Weights.getAt(2), kf::Ok);
        ASSERT_EQ(app.Weights.erase(), kf::Ok);
    }
    ASSERT_TRUE(generate());
    const std::string finals = read(web() / "pr002.htm");
    EXPECT_NE(finals.find("Matches not yet available"), std::string::npos);
    EXPECT_EQ(testing_support::TidyWarnings(web() / "pr002.htm"), "");
    EXPECT_TRUE(fs::exists(web() / "rtlstd002.htm"));
    EXPECT_FALSE(fs::exists(web() / "roswt002.htm"));
    const std::string index = read(web() / "rtl.htm");
    EXPECT_NE(index.find("href=\"rtlap002.htm\""), std::string::npos);
}

}  // namespace
}  // namespace web_test
