// Building a tournament's matches, slots, bye lines and teams, and copying one into new formats.
#include "core/app/tourney_numbers.h"
#include "brackets/builders/tourney_builders.h"
#include "file_size_limit.h"
#include "tourney_fixture.h"

#include <map>

using namespace testing_support;

namespace {

// Lets the tests judge the builders by the records they stored, read back through all(), together
// with the messages shown and the files left in the folder.
class Builders : public TourneyTest {
protected:
    // Returns copies of the records in the order in which set() without a key and next() walk
    // them. The FileUse holds the file for this call only, so a test can rename or rebuild it
    // afterwards. The walk reads into file.rec, so whatever a test had put in that buffer is gone.
    template <class R>
    std::vector<R> all(core::DataFile<R>& file)
    {
        core::FileUse use(app, file);
        std::vector<R> rows;
        // An EXPECT, since the ASSERT macros return without a value and cannot stand in a function
        // that returns a vector.
        EXPECT_EQ(file.set(), kf::Ok);
        while (file.next() == kf::Ok) rows.push_back(file.rec);
        return rows;
    }
};

}  // namespace

TEST_F(Builders, MatchesAndTheirSlotsCarryOneBoutNumberAndStartWaiting)
{
    addWeights({{"103", "04:WB 3rd"}, {"112", "08:Single Elim 3rd"}, {"119", "04:Round Robin"}});
    ui.window("Creating Tourney ...");
    ASSERT_TRUE(brackets::CreateNewTourneyFiles(app, 101));

    std::vector<records::Results> results = all(app.Results);
    std::vector<records::XRef> slots = all(app.xRef);
    ASSERT_FALSE(results.empty());
    std::map<std::pair<std::string, int>, int> boutOf;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const records::Results& r = results[i];
        EXPECT_EQ(r.BIGMATCH, 101 + int(i));  // written in bout order, without gaps
        EXPECT_EQ(r.INQUEUE, 0);
        EXPECT_EQ(r.NOTPRINTED, 1);
        EXPECT_EQ(r.WINNERCHANGE, 1);
        EXPECT_EQ(r.WRESTLED, 0);
        EXPECT_EQ(r.CANCHANGE, 0);
        EXPECT_EQ(r.WINNER, 1);
        EXPECT_EQ(r.HOWENDED, 1);
        EXPECT_EQ(r.ENDTIME, 0);
        // Kept by class and match, since match numbers repeat from class to class while the bout
        // number runs on through the whole tournament.
        boutOf[{r.WTCLASS.str(), r.MCH}] = r.BIGMATCH;
    }
    std::map<std::pair<std::string, int>, int> sides;
    for (const records::XRef& x : slots) {
        EXPECT_EQ(x.WRSNUM, records::SlotWrestler::SlotNotFilled);
        EXPECT_TRUE(x.TEAM.blank());
        ++sides[{x.WTCLASS.str(), x.MCH}];
        // Slots from match 245 up carry no bout number. A 119 slot with bout number 0 takes the
        // other branch too, so that the round robin's place slots are accepted; a 119 slot that
        // does have a bout number is still compared with its match.
        if (x.MCH < 245 && !(x.WTCLASS == "119" && x.BIGMATCH == 0)) {
            // The extra parentheses keep the comma inside the braces from splitting the macro's
            // argument. For a slot whose match has no result, operator[] adds an entry of 0, so a
            // bout number on that slot fails here.
            EXPECT_EQ(x.BIGMATCH, (boutOf[{x.WTCLASS.str(), x.MCH}])) << x.WTCLASS << " " << int(x.MCH);
        } else {
            EXPECT_EQ(x.BIGMATCH, 0);
        }
    }
    // This loop has to come before the single lookups below: operator[] adds an entry of 0 for a
    // slot that does not exist, such as 244 of class 103, and that would fail the check for two
    // sides.
    for (auto& [slot, count] : sides) EXPECT_EQ(count, 2) << slot.first << " " << slot.second;
    // An elimination class gets the pseudo-matches 245 to 254, top and bottom.
    for (int m = 245; m <= 254; ++m) EXPECT_EQ((sides[{"103", m}]), 2) << m;
    EXPECT_EQ((sides[{"103", 244}]), 0);
    // A round robin gets its own place range instead.
    EXPECT_EQ((sides[{"119", 245}]), 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Builders, ByeLinesOfAnOpenAndOfATeamTournament)
{
    addWeights({{"103", "16:Dbl Elim 6 Places"}, {"112", "12:Dbl Elim 6 Places"}, {"119", "04:Round Robin"}});
    ui.window("Creating Tourney ...");
    ASSERT_TRUE(brackets::CreateNewTourneyFiles(app, 1));
    std::map<std::string, int> lines;
    for (const records::WrestlerLayout& w : all(app.wrestlers)) {
        EXPECT_EQ(w.NAME, "Bye");
        EXPECT_TRUE(w.TEAM.blank());
        EXPECT_EQ(w.SCORER, w.WEIGHT == "119" ? 0 : 1);
        ++lines[w.WEIGHT.str()];
    }
    EXPECT_EQ(lines["103"], 16);
    EXPECT_EQ(lines["112"], 12);  // 16 lines less four forced byes
    EXPECT_EQ(lines["119"], 4);
    EXPECT_TRUE(all(app.Team).empty());

    // The same tournament is built again over the files just made, now with teams. A line
    // surviving from the first build would have a blank team and show up below as a 17th name.
    app.Misc.rec.OPENTRNY = 0;
    ASSERT_TRUE(brackets::CreateNewTourneyFiles(app, 1));
    std::vector<records::TeamLayout> teams = all(app.Team);
    ASSERT_EQ(teams.size(), 16u);
    EXPECT_EQ(teams.front().NAME, "Team 01");
    EXPECT_EQ(teams.back().ABBRV, "T16");
    std::map<std::string, int> perTeam;
    for (const records::WrestlerLayout& w : all(app.wrestlers)) ++perTeam[w.TEAM.str()];
    EXPECT_EQ(perTeam.size(), 16u);
    // Here every class has a line for each team, whatever its format: 16 teams in three classes
    // make 48 lines, against 16 + 12 + 4 = 32 in the open tournament.
    for (auto& [team, count] : perTeam) EXPECT_EQ(count, 3) << team;  // one line per weight class
}

TEST_F(Builders, ATournamentThatCannotBeNumberedIsRefusedAndNothingIsLeft)
{
    addWeights({{"103", "64:Dbl Elim 8 Places"}});
    ui.window("Creating Tourney ...");
    ui.message("N O T I C E").answer(ui::Ok);
    // From 32700 up to 32767 there are 68 bout numbers. The winners' side of 64 lines alone takes
    // 63 of them, so the consolation matches do not fit.
    EXPECT_FALSE(brackets::CreateNewTourneyFiles(app, 32700));
    EXPECT_NE(ui.messages().back().box.text.find("32767"), std::string::npos);
    EXPECT_FALSE(kf::Session::exists(app.Results.name()));
    EXPECT_FALSE(kf::Session::exists(app.xRef.name()));
}

TEST_F(Builders, AnUnsoundFormatCopyIsRefusedBeforeBuilding)
{
    addWeights({{"103", "04:WB 3rd"}});
    {
        core::FileUse weights(app, app.Weights);
        // Record positions start at 2, as positionOf() in the fixture also assumes, so this is the
        // one weight class added above.
        ASSERT_EQ(app.Weights.getAt(2), kf::Ok);
        app.Weights.rec.WA(1, 1) = 1;  // the winner of match 1 goes back to match 1
        ASSERT_EQ(app.Weights.put(), kf::Ok);
    }
    // No "Creating Tourney ..." window is scripted here, because the format is checked before the
    // building starts.
    ui.message("N O T I C E").answer(ui::Ok);
    EXPECT_FALSE(brackets::CreateNewTourneyFiles(app, 1));
    EXPECT_NE(ui.messages().back().box.text.find("Weight class 103"), std::string::npos);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Builders, ACopyMovesWrestlersThatFitAndKeepsTheRestForLater)
{
    addWeights({{"103", "16:Dbl Elim 6 Places"}, {"112", "16:Dbl Elim 6 Places"}, {"125", "16:Dbl Elim 6 Places"}});
    ui.window("Creating Tourney ...");
    ASSERT_TRUE(brackets::CreateNewTourneyFiles(app, 1));
    {
        // Nine wrestlers at 112, two at 103, one at 125 (a class the copy will not have).
        core::FileUse wrestlers(app, app.wrestlers);
        std::map<std::string, int> wanted{{"112", 9}, {"103", 2}, {"125", 1}};
        EXPECT_EQ(app.wrestlers.set(), kf::Ok);
        int n = 0;
        while (app.wrestlers.next() == kf::Ok) {
            // A reference, so that the count in the map goes down with each wrestler named. A
            // class that is not in the map gets an entry of 0 and its lines stay byes.
            int& left = wanted[app.wrestlers.rec.WEIGHT.str()];
            if (left == 0) continue;
            --left;
            app.wrestlers.rec.NAME = "Wrestler " + std::to_string(++n);
            // Any value but 0 would do: the check after the copy expects 0 on every line, which
            // shows that the copy does not carry this field over.
            app.wrestlers.rec.SD_AUTO = 5;
            ASSERT_EQ(app.wrestlers.put(), kf::Ok);
        }
    }
    {
        // What the pre-entry files hold already stays there.
        core::FileUse importTeams(app, app.Imp_Team), importWrestlers(app, app.Imp_Wrs);
        app.Imp_Team.clearBuffer();
        app.Imp_Team.rec.NAME = "Waiting Team";
        ASSERT_EQ(app.Imp_Team.add(), kf::Ok);
        app.Imp_Wrs.clearBuffer();
        app.Imp_Wrs.rec.NAME = "Waiting Entry";
        // Class 103 has 14 free lines in the copy, so this entry would fit. That it is still
        // waiting at the end shows that only wrestlers of the old tournament are placed.
        app.Imp_Wrs.rec.WEIGHT = "103";
        ASSERT_EQ(app.Imp_Wrs.add(), kf::Ok);
    }

    // The copy: tournament 2, with 103 on 16 lines and 112 on 8.
    app.Misc.rec.TOURNEYNUM = 2;
    // The file is closed under its old name before it gets the new one; addWeights() then fills
    // the weight file of tournament 2 and leaves that of tournament 1 alone.
    app.Weights.close();
    app.Weights.setName(core::TourneyFilePath(app, "wt", 2));
    addWeights({{"103", "16:Dbl Elim 6 Places"}, {"112", "08:Dbl Elim 6 Places"}});
    {
        core::FileUse weights(app, app.Weights);
        ui.window("Creating Copy ...");
        ui.message("N O T I C E !!").answer(ui::Ok);
        // The last argument is the number of the first bout; a later test passes 32700 here to run
        // out of numbers.
        ASSERT_TRUE(brackets::BuildTourneyFiles(app, "002", 1));
    }
    // Everything is pending until the caller adds the copy's record and moves the files in.
    EXPECT_EQ(app.wrestlers.name(), core::PendingFileName(core::TourneyFilePath(app, "wrs", 2), 2));
    EXPECT_EQ(app.xRef.name(), core::PendingFileName(core::TourneyFilePath(app, "xr", 2), 2));
    EXPECT_FALSE(kf::Session::exists(core::TourneyFilePath(app, "xr", 2)));
    // The pre-entry file under its own name still has its one record, although the notice about
    // remaining wrestlers has already been answered. The eleven records appear only once the
    // pending files are installed.
    EXPECT_EQ(all(app.Imp_Wrs).size(), 1u);
    std::filesystem::path failed;
    ASSERT_EQ(core::InstallPendingFiles(app, 2, failed), kf::Ok);
    // Until this call the file objects carry the pending names, which are no longer right once the
    // files have been moved to their final ones.
    core::SetTourneyFileNames(app, 2);
    std::map<std::string, std::vector<std::string>> byClass;
    for (const records::WrestlerLayout& w : all(app.wrestlers)) {
        byClass[w.WEIGHT.str()].push_back(w.NAME.str());
        EXPECT_EQ(w.SD_AUTO, 0);
    }
    EXPECT_EQ(byClass["103"].size(), 16u);
    EXPECT_EQ(byClass["103"][0], "Wrestler 1");
    EXPECT_EQ(byClass["103"][2], "Bye");
    // A class moves whole or not at all: none of the nine takes one of the eight lines, and all
    // nine turn up in the import file below.
    EXPECT_EQ(byClass["112"], std::vector<std::string>(8, "Bye"));  // nine do not fit into eight
    EXPECT_EQ(all(app.Team).size(), 0u);
    std::vector<records::ImpWrestlerLayout> left = all(app.Imp_Wrs);
    ASSERT_EQ(left.size(), 11u);  // the one waiting, the nine of 112 and the one of 125
    EXPECT_EQ(left[0].NAME, "Waiting Entry");  // never placed: it was no wrestler of the old tournament
    ASSERT_EQ(all(app.Imp_Team).size(), 1u);
    EXPECT_EQ(all(app.Imp_Team)[0].NAME, "Waiting Team");
    EXPECT_EQ(ui.messages().back().box.text, "Wrestlers remain in Import File");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Builders, ACopyThatCannotBeBuiltLeavesNothingOfTheNewTournament)
{
    addWeights({{"103", "16:Dbl Elim 6 Places"}});
    ui.window("Creating Tourney ...");
    ASSERT_TRUE(brackets::CreateNewTourneyFiles(app, 1));
    app.Misc.rec.TOURNEYNUM = 2;
    app.Weights.close();
    app.Weights.setName(core::TourneyFilePath(app, "wt", 2));
    addWeights({{"103", "64:Dbl Elim 8 Places"}});
    {
        core::FileUse weights(app, app.Weights);
        ui.window("Creating Copy ...");
        ui.message("N O T I C E").answer(ui::Ok);
        EXPECT_FALSE(brackets::BuildTourneyFiles(app, "002", 32700));  // bouts would pass 32767
    }
    // These are the stems of the files the copy builds. The weight file "wt" is not among them,
    // because the test made it itself before the call.
    for (const char* stem : {"tm", "wrs", "rtl", "xr"})
        EXPECT_FALSE(kf::Session::exists(core::TourneyFilePath(app, stem, 2))) << stem;
    EXPECT_TRUE(kf::Session::exists(core::TourneyFilePath(app, "wrs", 1)));  // the old one stays
    EXPECT_EQ(ui.leftovers(), "");
}

// Six 64-line double-elimination classes: some 1,600 slots, far more than the file-size limit
// of the write-failure tests lets a file grow by.
const std::vector<std::pair<std::string, std::string>> kLargeTourney{
    {"103", "64:Dbl Elim 8 Places"}, {"112", "64:Dbl Elim 8 Places"}, {"119", "64:Dbl Elim 8 Places"},
    {"125", "64:Dbl Elim 8 Places"}, {"130", "64:Dbl Elim 8 Places"}, {"135", "64:Dbl Elim 8 Places"}};
// 48 * 1024 is 49,152 bytes. That is enough to create the files but not to fill them, so the
// failure comes at an insert, as the expected message says.
constexpr rlim_t kRoomForEmptyFiles = 48 * 1024;

// A write that fails half-way (the disk full) is reported, and what was made of the new
// tournament goes again.
TEST_F(Builders, ANewTournamentWhoseWritesFailIsReportedAndLeavesNoneOfItsFiles)
{
    addWeights(kLargeTourney);
    ui.window("Creating Tourney ...");
    ui.message("Record Insert Error").answer(ui::Ok);
    {
        // The limit starts only after the weight classes are stored and ends with this block, so
        // it meets the builder's writes and nothing the test does itself.
        FileSizeLimit full(kRoomForEmptyFiles);
        EXPECT_FALSE(brackets::CreateNewTourneyFiles(app, 1));
    }
    EXPECT_EQ(ui.leftovers(), "");
    // The casts give the elements one type: the four files have different record types, and a
    // braced list in a range-for needs all its elements to be the same.
    for (kf::FileBase* f : {static_cast<kf::FileBase*>(&app.Results), static_cast<kf::FileBase*>(&app.Team),
                            static_cast<kf::FileBase*>(&app.wrestlers), static_cast<kf::FileBase*>(&app.xRef)}) {
        EXPECT_FALSE(f->isOpen()) << f->label();
        EXPECT_FALSE(kf::Session::exists(f->name())) << f->name();
    }
    EXPECT_TRUE(kf::Session::exists(app.Weights.name()));  // the caller's
}

// A copy whose writes fail leaves nothing of the new tournament, and the pre-entry files and
// the old tournament exactly as they were: they change only once the copy is complete.
TEST_F(Builders, ACopyWhoseWritesFailLeavesNothingOfItAndThePreEntryFilesAsTheyWere)
{
    addWeights({{"103", "16:Dbl Elim 6 Places"}});
    ui.window("Creating Tourney ...");
    ASSERT_TRUE(brackets::CreateNewTourneyFiles(app, 1));
    {
        core::FileUse wrestlers(app, app.wrestlers);
        EXPECT_EQ(app.wrestlers.set(), kf::Ok);
        ASSERT_EQ(app.wrestlers.next(), kf::Ok);
        // Marks one line of the old tournament, so that the last check can tell the untouched file
        // from one built anew with byes.
        app.wrestlers.rec.NAME = "Old Entry";
        ASSERT_EQ(app.wrestlers.put(), kf::Ok);
        core::FileUse importTeams(app, app.Imp_Team), importWrestlers(app, app.Imp_Wrs);
        app.Imp_Team.clearBuffer();
        app.Imp_Team.rec.NAME = "Pre Team";
        app.Imp_Team.rec.ABBRV = "PRE";
        ASSERT_EQ(app.Imp_Team.add(), kf::Ok);
        app.Imp_Wrs.clearBuffer();
        app.Imp_Wrs.rec.NAME = "Pre Wrestler";
        ASSERT_EQ(app.Imp_Wrs.add(), kf::Ok);
    }
    app.Misc.rec.TOURNEYNUM = 2;
    app.Weights.close();
    app.Weights.setName(core::TourneyFilePath(app, "wt", 2));
    addWeights(kLargeTourney);
    {
        core::FileUse weights(app, app.Weights);
        ui.window("Creating Copy ...");
        ui.message("File Access Error").answer(ui::Ok);
        // Declared after the FileUse and so destroyed before it: the limit is lifted again before
        // the weight file is let go.
        FileSizeLimit full(kRoomForEmptyFiles);
        EXPECT_FALSE(brackets::BuildTourneyFiles(app, "002", 1));
    }
    EXPECT_EQ(ui.leftovers(), "");
    for (const char* stem : {"tm", "wrs", "rtl", "xr"})
        EXPECT_FALSE(kf::Session::exists(core::TourneyFilePath(app, stem, 2))) << stem;
    std::vector<std::string> names;
    // The whole folder is listed rather than single names tested, so a pending file left under any
    // name would be found. The names are sorted because a directory is read in no fixed order.
    for (const auto& entry : std::filesystem::directory_iterator(app.dataFolder()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"formats.tps", "impteam.TPS", "impwrs.TPS", "rtl001.TPS", "tm001.TPS",
                                               "wrs001.TPS", "wt001.TPS", "wt002.TPS", "xr001.TPS"}));
    ASSERT_EQ(all(app.Imp_Team).size(), 1u);
    EXPECT_EQ(all(app.Imp_Team).front().NAME, "Pre Team");
    ASSERT_EQ(all(app.Imp_Wrs).size(), 1u);
    EXPECT_EQ(all(app.Imp_Wrs).front().NAME, "Pre Wrestler");
    // Names the old tournament's file explicitly, since the attempted copy worked under the names
    // of tournament 2.
    app.wrestlers.setName(core::TourneyFilePath(app, "wrs", 1));
    EXPECT_EQ(all(app.wrestlers).front().NAME, "Old Entry");
}
