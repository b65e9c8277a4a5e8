// A finished tournament for the web site's tests: four weight classes on "04:WB 3rd", teams,
// a class and a session whose names hold markup, one team without wrestlers, a bye, a double forfeit, a forfeit, a
// result without a score text, a non-scorer, a wrestler record named "Bye", and photos of two
// tournaments. Results and slots are written as they stand after the bouts, straight into the
// files; the site is then generated into the program folder's "web" folder.
#pragma once

#include "html_check.h"
#include "text/utf8.h"
#include "textfile/textfile.h"
#include "reports/web_site/generate_web_site.h"
#include "sheet_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace web_test {

using records::SlotWrestler::ByeMarker;
using records::SlotWrestler::SlotForfeit;

inline const std::string ScriptTeam = "<script>alert(1)</script>";
inline const std::string AmpersandTeam = "A&B \"C\"";
// A weight class and a session whose names hold markup.
inline const std::string MarkupClass = "<i>&";
inline const std::string MarkupSession = "Semis <b>&amp;</b>";

class WebSiteTest : public sheet_test::SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        build({{"103", "04:WB 3rd"}, {"112", "04:WB 3rd"}, {"119", "04:WB 3rd"}, {MarkupClass, "04:WB 3rd"}});
        team(ScriptTeam, "SCR");
        team(AmpersandTeam, "AB");
        team("Lonely Lakes", "LL");
        team("Dover East", "DE");

        // 103: four wrestlers, every bout decided.
        entrants("103", {wrestler("103", "Adams", "SCR", "12", 3, 1), wrestler("103", "Baker", "AB", "11"),
                         wrestler("103", "Clark", "DE", "10", 1, 1), wrestler("103", "Dent", "SCR", "9")});
        decideAll("103");
        // 112: a bye on the fourth line, and a record named "Bye" that stands on no line.
        entrants("112", {wrestler("112", "Evans", "AB", "12"), wrestler("112", "Ford", "DE", "11"),
                         wrestler("112", "Grant", "SCR", "10"), ByeMarker});
        wrestler("112", "Bye", "", "");
        decideAll("112");
        // 119: a double forfeit in the first bout; the others won by forfeit over its "Forfeit".
        entrants("119", {wrestler("119", "Hale", "SCR", "12"), wrestler("119", "Irwin", "AB", "11"),
                         wrestler("119", "Jones", "DE", "10"), wrestler("119", "Kent", "AB", "9")});
        decideAll("119");
        // A class named with markup: a non-scorer, a fall without a score text, a forfeit.
        const kf::Long nonScorer = wrestler(MarkupClass, "Lowe", "DE", "12");
        entrants(MarkupClass, {wrestler(MarkupClass, "Moss", "SCR", "12"), nonScorer, wrestler(MarkupClass, "Nash", "AB", ""),
                         wrestler(MarkupClass, "Otto", "DE", "10")});
        decideAll(MarkupClass);
        everyoneScoresBut(nonScorer);
        changeFormat("103", [](records::Weights& w) { w.SSNNAME(1) = MarkupSession; });

        photo(1, "mat one.jpg", "<b>Finals</b> & \"more\" " + std::string(300, 'x') + " end");
        photo(1, "podium.jpg", "");
        photo(2, "elsewhere.jpg", "another tournament");

        core::FileUse misc(app, app.Misc);
        ASSERT_EQ(app.Misc.getAt(app.OpenTourneyPointer), kf::Ok);
        app.Misc.rec.STATUS = records::TourneyStatus::Finished;
        app.Misc.rec.TEAMSCORES = 1;
        app.Misc.rec.ALLSAMEFORMAT = 1;
        app.Misc.rec.LOGOFILENAME = "logo one.jpg";
        app.Misc.rec.LOCATION = "Valley <High>";
        app.Misc.rec.EMAIL = "director@example.org";
        ASSERT_EQ(app.Misc.put(), kf::Ok);
    }

    kf::Long team(const std::string& name, const std::string& abbreviation)
    {
        core::FileUse teams(app, app.Team);
        app.Team.clearBuffer();
        app.Team.rec.NAME = name;
        app.Team.rec.ABBRV = abbreviation;
        EXPECT_EQ(app.Team.add(), kf::Ok);
        return kf::Long(app.Team.position());
    }

    void everyoneScoresBut(kf::Long nonScorer)
    {
        core::FileUse wrestlers(app, app.wrestlers);
        std::vector<kf::FileBase::Position> all;
        EXPECT_EQ(app.wrestlers.set(), kf::Ok);
        while (app.wrestlers.next() == kf::Ok) all.push_back(app.wrestlers.position());
        for (kf::FileBase::Position p : all) {
            ASSERT_EQ(app.wrestlers.getAt(p), kf::Ok);
            app.wrestlers.rec.SCORER = p == nonScorer ? 0 : 1;
            ASSERT_EQ(app.wrestlers.put(), kf::Ok);
        }
    }

    // A photo as the photo form stores it: the picture's file name (relative to web/images, or a
    // full path) and its base name.
    void photo(short tourney, const std::string& picture, const std::string& caption)
    {
        core::FileUse photos(app, app.Photos);
        app.Photos.clearBuffer();
        app.Photos.rec.TOURNEYNUM = tourney;
        app.Photos.rec.PICTUREFILENAME = picture;
        const std::string file = picture.substr(picture.rfind('/') + 1);
        app.Photos.rec.FILENAMEWOPATH = file.substr(0, file.find('.'));
        app.Photos.rec.CAPTION = caption;
        ASSERT_EQ(app.Photos.add(), kf::Ok);
    }

    // A slot holding a wrestler (his team beside him) or a marker.
    void place(const std::string& cls, int match, int side, kf::Long held)
    {
        std::string teamOf;
        if (records::SlotWrestler::HoldsWrestler(held)) {
            core::FileUse wrestlers(app, app.wrestlers);
            EXPECT_EQ(app.wrestlers.getAt(held), kf::Ok);
            teamOf = app.wrestlers.rec.TEAM.str();
        }
        core::FileUse slots(app, app.xRef);
        ASSERT_TRUE(findSlot(cls, match, side));
        app.xRef.rec.WRSNUM = held;
        app.xRef.rec.TEAM = teamOf;
        ASSERT_EQ(app.xRef.put(), kf::Ok);
    }

    void entrants(const std::string& cls, const std::vector<kf::Long>& lines)
    {
        for (std::size_t i = 0; i < lines.size(); ++i)
            place(cls, int(i / 2) + 1, records::SideOfLine(int(i) + 1), lines[i]);
    }

    // Every bout of the class in match order: a side holding a bye loses to the other, a bout
    // of two forfeits is a double forfeit, a forfeit side loses by forfeit; class 119's first
    // bout is a double forfeit and the markup class's bouts end by fall, forfeit, decision.
    void decideAll(const std::string& cls)
    {
        const records::Weights w = weight(cls);
        for (int m = 1; m <= w.STARTSTOP(w.SESSIONS, 2); ++m) {
            const kf::Long top = slotHolder(cls, m, records::Side::Top), bottom = slotHolder(cls, m, records::Side::Bottom);
            int winner = records::Side::Top;
            kf::Byte how = records::HowEnded::Decision;
            std::string score = "5-2";
            bool bye = false;
            if (top == ByeMarker || bottom == ByeMarker) {
                bye = true;
                winner = top == ByeMarker ? records::Side::Bottom : records::Side::Top;
            } else if ((cls == "119" && m == 1) || (top == SlotForfeit && bottom == SlotForfeit)) {
                winner = 3;
            } else if (top == SlotForfeit || bottom == SlotForfeit) {
                winner = top == SlotForfeit ? records::Side::Bottom : records::Side::Top;
                how = records::HowEnded::Forfeit;
                score = "";
            } else if (cls == MarkupClass) {
                how = m == 1 ? records::HowEnded::Fall : m == 2 ? records::HowEnded::Forfeit : records::HowEnded::Decision;
                score = m <= 2 ? "" : "3-1";
            }
            changeMatch(cls, m, [&](records::Results& r) {
                r.WRESTLED = 1;
                r.INQUEUE = 0;
                r.BYEMATCH = bye ? 1 : 0;
                r.WINNER = kf::Byte(winner);
                r.HOWENDED = bye ? 0 : how;
                r.ENDMSG = bye ? "" : score;
            });
            const kf::Long won = winner == 3 ? SlotForfeit : winner == records::Side::Top ? top : bottom;
            const kf::Long lost = winner == 3 ? SlotForfeit : winner == records::Side::Top ? bottom : top;
            if (w.WA(m, 1) != 0) place(cls, w.WA(m, 1), w.WA(m, 2), won);
            if (w.LA(m, 1) != 0) place(cls, w.LA(m, 1), w.LA(m, 2), lost);
        }
    }

    std::filesystem::path web() const { return temp.path() / "web"; }

    // Generates the site with the windows the recounts show; the progress texts in order.
    bool generate(std::vector<std::string>* progress = nullptr)
    {
        ui.window("Calculate Team Scores");
        return reports::GenerateWebSite(app, [&](std::string_view text) {
            if (progress) progress->emplace_back(text);
        });
    }

public:
    // The files of a folder tree, relative to it.
    static std::set<std::string> filesUnder(const std::filesystem::path& folder)
    {
        std::set<std::string> names;
        if (!std::filesystem::exists(folder)) return names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
            if (e.is_regular_file()) names.insert(e.path().lexically_relative(folder).generic_string());
        return names;
    }

    static std::string read(const std::filesystem::path& file)
    {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static std::string percentDecoded(const std::string& s)
    {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '%' && i + 2 < s.size()) {
                out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i];
            }
        }
        return out;
    }

    // Every address the page links to, entities and percent-encoding undone.
    static std::vector<std::string> hrefsOf(const std::filesystem::path& page)
    {
        std::vector<std::string> hrefs;
        const std::string text = read(page);
        static const std::regex href("href=\"([^\"]*)\"");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), href); it != std::sregex_iterator(); ++it) {
            std::string h = (*it)[1];
            for (std::size_t at; (at = h.find("&amp;")) != std::string::npos;) h.replace(at, 5, "&");
            hrefs.push_back(percentDecoded(h));
        }
        return hrefs;
    }
};

}  // namespace web_test
