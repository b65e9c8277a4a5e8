// File > Import from a team/wrestler file pair and from a comma-delimited pair, and Clear Data:
// round trips from a tournament's export, appending beside teams already pre-entered, and
// every way a replace can fail leaving both pre-entry files as they were.
#include "exchange_fixture.h"

#include "entries/exchange/exchange_files.h"
#include "entries/exchange/exports.h"
#include "entries/exchange/imports.h"

#include <gmock/gmock.h>

using namespace testing_support;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Tests script their answers on ui before making the call, because an import runs to its end
// inside that call and takes its answers from the script as its windows open. An empty
// ui.leftovers() afterwards shows that the script was used up. Pre-entry files decide the script:
// once they hold records the import opens "Select Option" before the file dialog, and without them
// it goes straight to the dialog.
class ImportsTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        // An ofstream does not make missing folders, and several tests write files here directly,
        // so the folder has to exist first. Calling this on a folder that is already there is no
        // error.
        std::filesystem::create_directories(exportFolder());
    }

    // A pair written straight into the export folder.
    entries::ExchangePair writePair(const std::string& base, const std::vector<std::string>& teams, int wrestlers)
    {
        // The records go through the program's own WritePairFiles, so a pair made here has the
        // same form as one the program exports.
        entries::ExchangeRecords r;
        for (const std::string& abbreviation : teams) {
            records::TeamLayout t{};
            t.ABBRV = abbreviation;
            t.NAME = "Team " + abbreviation;
            t.COMMENT = "from the coach";
            r.teams.push_back(t);
        }
        for (int i = 1; i <= wrestlers; ++i) {
            records::WrestlerLayout w{};
            w.NAME = "Wrestler " + std::to_string(i);
            // Teams are dealt out by i modulo the number of teams, and i starts at 1, so the first
            // wrestler gets the second team: with {"cen", "Wes", "NEW"} wrestlers 1, 2 and 3 land
            // in Wes, NEW and cen. The check for an empty list keeps the modulo from dividing by
            // zero.
            w.TEAM = teams.empty() ? "" : teams[std::size_t(i) % teams.size()];
            w.WEIGHT = "103";
            r.wrestlers.push_back(w);
        }
        // The base name carries no extension; "club" becomes club.xTm and club.xWr. Tests take the
        // names from the returned pair, since the exact letter case matters where the file system
        // tells cases apart.
        const entries::ExchangePair pair = entries::PairNamesToWrite(exportFolder() / base);
        entries::ExchangeFailure failure;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns one. A failed write is reported here and the test
        // carries on.
        EXPECT_TRUE(entries::WritePairFiles(app, pair, r, failure)) << failure.error;
        return pair;
    }

    // Leaves teams CEN and WES with Ann and Cal in CEN and Ben in WES. With these on file the next
    // import has to ask whether to append or replace.
    void preEnterTwoTeamsAndThreeWrestlers()
    {
        preEnterTeam("CEN");
        preEnterTeam("WES");
        preEnterWrestler("Ann", "CEN", "103");
        preEnterWrestler("Ben", "WES", "112");
        preEnterWrestler("Cal", "CEN", "119");
    }

    // What Select Option and the file dialog answer for one import.
    void answerImport(const char* option, const std::string& dialogTitle, const std::filesystem::path& chosen)
    {
        // The option window comes before the file dialog. Its Cancel ends the import before a file
        // is asked for.
        ui.window("Select Option").choose(option).press("Ok");
        ui.fileDialog(dialogTitle).choose(chosen);
    }

    // Only the WrestlerLayout part is compared; whatever the pre-entry layout holds beyond it has
    // no counterpart in a tournament record.
    static bool sameWrestler(const records::ImpWrestlerLayout& pre, const records::WrestlerLayout& w)
    {
        return static_cast<const records::WrestlerLayout&>(pre) == w;
    }
};

// Exports three wrestlers and two teams, imports the pair again and compares the pre-entry records
// with the tournament's own, field by field.
TEST_F(ImportsTest, APairExportedFromATournamentArrivesWholeInEmptyPreEntryFiles)
{
    buildTourney(records::TourneyKind::OpenTourney, 1, {{"103", "04:WB 3rd"}, {"112", "04:WB 3rd"}});
    addFullTeam("CEN", "Central");
    addFullTeam("WES", "West Side");
    const std::vector<long> l103 = linesOf("103"), l112 = linesOf("112");
    enter(l103[0], "Al Smith", "CEN");
    enter(l103[2], "Bo Jones", "WES");
    enter(l112[1], "Cy Young", "CEN");
    // The extension typed in the dialog is not kept: club.anything is saved as club.xTm and
    // club.xWr.
    ui.fileDialog("Save Export File").choose(exportFolder() / "club.anything");
    // Two notices are answered by this one script, the export's closing notice and then the
    // import's.
    ui.message("N O T I C E").answer(ui::Ok, 2);
    entries::ExportAllKrv(app);

    // The import asks for ".xtm" in any letter case and finds what the export spelled ".xTm";
    // with no pre-entry files it replaces without asking.
    ui.fileDialog("Select Team File").choose(exportFolder() / "CLUB.XWR");
    ui.window("Importing Data ...");
    entries::ImportKrvFiles(app);
    EXPECT_EQ(ui.leftovers(), "");
    const std::string folder = exportFolder().string();
    EXPECT_THAT(messageTexts(),
                ElementsAre("Export Files Created:|" + folder + "/club.xTm|" + folder + "/club.xWr",
                            "  3 wrestlers added from " + folder + "/club.xWr|  2 teams added from " + folder + "/club.xTm"));
    // No beep means no failure and no team turned away; the tests below count one beep for each of
    // those.
    EXPECT_EQ(ui.beeps(), 0);

    EXPECT_EQ(recordsOf(app.Imp_Team), recordsOf(app.Team));  // every field, the comment with them
    // The tournament's wrestler file holds byes beside the wrestlers. Passing over them leaves the
    // three entered, in file order, to be matched by index with the imported ones.
    std::vector<records::WrestlerLayout> entered;
    for (const records::WrestlerLayout& w : recordsOf(app.wrestlers))
        if (!records::IsByeName(w.NAME.view())) entered.push_back(w);
    const std::vector<records::ImpWrestlerLayout> imported = recordsOf(app.Imp_Wrs);
    // Fatal, because the loop reads entered[i] for each imported record, and a fourth import would
    // index past the three that were entered.
    ASSERT_EQ(imported.size(), 3u);
    for (std::size_t i = 0; i < imported.size(); ++i) EXPECT_TRUE(sameWrestler(imported[i], entered[i])) << i;
    // Teams are imported before wrestlers, so the name still showing in the progress window is
    // that of the last wrestler, Cy Young.
    EXPECT_EQ(ui.seen("Importing Data ...").find(2)->shown, "Cy Young");
}

// Names with a comma, a quotation mark and an umlaut go out to text and come back, which tests the
// quoting on both sides.
TEST_F(ImportsTest, ACommaPairExportedFromATournamentKeepsItsColumns)
{
    buildTourney(records::TourneyKind::OpenTourney, 1, {{"103", "04:WB 3rd"}});
    addTeam("CEN", "Central, North");
    addTeam("MH", "Müller Hall");
    const std::vector<long> lines = linesOf("103");
    enter(lines[0], "Smith, Jr", "CEN");
    enter(lines[1], "O\"Neil", "MH");
    enter(lines[3], "Müller", "MH");
    // The chosen name already ends in -wr. It is taken as one half of a pair, so the files become
    // club-tm.CSV and club-wr.CSV and not club-wr-wr.CSV.
    ui.fileDialog("Save Export File").choose(exportFolder() / "club-wr");
    ui.message("N O T I C E").answer(ui::Ok, 2);
    entries::ExportAllCsv(app);
    const std::string folder = exportFolder().string();
    EXPECT_EQ(messageTexts().at(0), "Export Files Created|" + folder + "/club-tm.CSV|" + folder + "/club-wr.CSV");
    // Team lines hold the name and then the abbreviation. A field is quoted here for its comma,
    // while the umlaut needs no quotes.
    EXPECT_EQ(bytesOf(exportFolder() / "club-tm.CSV"), "\"Central, North\",CEN\nMüller Hall,MH\n");
    // The columns are weight, name, team, year, comment, wins and losses. A quotation mark inside
    // a field is doubled and the field quoted, so O"Neil is written as "O""Neil". Counts are
    // padded to two places, which is why 4 has a blank before it.
    EXPECT_EQ(bytesOf(exportFolder() / "club-wr.CSV"),
              "103,\"Smith, Jr\",CEN,Sr,state qualifier,20, 4\n"
              "103,\"O\"\"Neil\",MH,Sr,state qualifier,20, 4\n"
              "103,Müller,MH,Sr,state qualifier,20, 4\n");

    // Choosing the team file is enough to bring in the wrestler file too, and .csv finds the .CSV
    // that was exported.
    ui.fileDialog("Select Text File").choose(exportFolder() / "club-tm.csv");
    ui.window("Importing Data ...");
    entries::ImportCsvFiles(app);
    EXPECT_EQ(ui.leftovers(), "");
    // Index 1, because the export's notice is still first in the list.
    EXPECT_EQ(messageTexts().at(1),
              "  3 wrestlers added from " + folder + "/club-wr.CSV|  2 teams added from " + folder + "/club-tm.CSV");
    EXPECT_EQ(importTeams(), "CEN MH");
    const std::vector<records::ImpWrestlerLayout> imported = recordsOf(app.Imp_Wrs);
    ASSERT_EQ(imported.size(), 3u);
    // Each record is flattened to one line so a mismatch shows the whole wrestler. The padded " 4"
    // must come back as the number 4. The last value, SCORER, is 1 although no column of the file
    // carries it.
    std::vector<std::string> read;
    for (const records::ImpWrestlerLayout& w : imported)
        read.push_back(w.WEIGHT.str() + "|" + w.NAME.str() + "|" + w.TEAM.str() + "|" + w.YEAR.str() + "|" +
                       w.COMMENT.str() + "|" + std::to_string(w.WINLOSE(1, 1)) + "|" + std::to_string(w.WINLOSE(2, 1)) +
                       "|" + std::to_string(w.SCORER));
    EXPECT_THAT(read, ElementsAre("103|Smith, Jr|CEN|Sr|state qualifier|20|4|1", "103|O\"Neil|MH|Sr|state qualifier|20|4|1",
                                  "103|Müller|MH|Sr|state qualifier|20|4|1"));
}

// Six imports fail at different points, from a bad file name to a write refused halfway through,
// and after each one both files must match their earlier bytes.
TEST_F(ImportsTest, AReplaceThatFailsLeavesBothPreEntryFilesAsTheyWere)
{
    preEnterTwoTeamsAndThreeWrestlers();
    // A pre-entry wrestler file that refuses its fifth add of the import: two teams, then the
    // third wrestler, once the replace has emptied it.
    failWrites(app.Imp_Wrs.name(), "Imp_Wrs", "INSERT", "(SELECT count(*) FROM \"Imp_Wrs\") >= 2");
    // Taken after failWrites, so anything that call changes in the file already belongs to the
    // state the imports must preserve.
    const std::string teamsBefore = bytesOf(app.Imp_Team.name()), wrestlersBefore = bytesOf(app.Imp_Wrs.name());

    const entries::ExchangePair noWrestlers = writePair("nowrs", {"NEW"}, 2);
    // Leaves a team file without its partner.
    std::filesystem::remove(noWrestlers.wrestler);
    const entries::ExchangePair notAPair = writePair("notpair", {"NEW"}, 2);
    // Opening the stream empties the file first, so the team file keeps its pair name but now
    // holds plain text. It exists, yet cannot be opened as a pair file.
    std::ofstream(notAPair.team, std::ios::binary) << "Central,CEN\n";
    const entries::ExchangePair good = writePair("good", {"NEW", "OLD"}, 4);
    std::ofstream(exportFolder() / "club-tm.csv") << "New,NEW\n";
    {
        std::ofstream wrestlers(exportFolder() / "club-wr.csv");
        for (int i = 1; i < 40; ++i) wrestlers << "103,Wrestler " << i << ",NEW,Sr,, 1, 2\n";
        wrestlers << "103,Forty,NEW,Sr,,x1,2\n";
    }

    struct Case {
        const char* dialogTitle;
        std::filesystem::path chosen;
        void (*import)(core::App&);
        std::string text;  // of the one notice
    };
    const std::string folder = exportFolder().string();
    // The order is fixed by the checks after the loop, which pick out messages 2 and 5 by index.
    // In the second case a pair called good does exist, but the name was chosen without an
    // extension and is refused. In the fifth neither file exists, and the notice names the team
    // file.
    const Case cases[] = {
        {"Select Team File", noWrestlers.team, entries::ImportKrvFiles, "Wrestler file does not exist"},
        {"Select Team File", exportFolder() / "good", entries::ImportKrvFiles, "Invalid File Name"},
        {"Select Team File", notAPair.team, entries::ImportKrvFiles, "|" + folder + "/notpair.xTm"},
        {"Select Text File", exportFolder() / "club-tm.csv", entries::ImportCsvFiles,
         "Line 40: column 6 holds \"x1\", not a count from 0 to 255|" + folder + "/club-wr.csv"},
        {"Select Text File", exportFolder() / "other-wr.csv", entries::ImportCsvFiles,
         "Team file: " + folder + "/other-tm.csv does not exist"},
        {"Select Team File", good.team, entries::ImportKrvFiles, "|" + app.Imp_Wrs.name().string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.string());
        // Messages pile up over the whole test, so each case is measured from the count before it.
        const std::size_t shown = ui.messages().size();
        answerImport("Replace Existing Data", c.dialogTitle, c.chosen);
        ui.window("Importing Data ...");
        ui.message("N O T I C E").answer(ui::Ok);
        c.import(app);
        EXPECT_EQ(ui.leftovers(), "");
        // Fatal, because the next line reads the last message, and because the indexes after the
        // loop hold only if each case adds exactly one.
        ASSERT_EQ(ui.messages().size(), shown + 1);  // the failure alone: no closing notice
        EXPECT_THAT(ui.messages().back().box.text, EndsWith(c.text));
        EXPECT_EQ(bytesOf(app.Imp_Team.name()), teamsBefore);
        EXPECT_EQ(bytesOf(app.Imp_Wrs.name()), wrestlersBefore);
    }
    EXPECT_THAT(ui.messages()[2].box.text, HasSubstr("(47)"));  // the open's own error: not a pair file
    EXPECT_THAT(ui.messages()[5].box.text, HasSubstr("injected failure"));
    // One beep for each of the six failures.
    EXPECT_EQ(ui.beeps(), 6);
    // Reads the records back as well, so the files are shown to be still usable and not merely
    // equal in bytes.
    EXPECT_EQ(importTeams(), "CEN WES");
    EXPECT_EQ(importWrestlers(), "Ann=CEN Ben=WES Cal=CEN");
}

// The roster program's transfer into the folder was killed inside its commit: the older pair
// set aside, its own still staged. The import finishes it before it looks for the pair, and
// refuses, naming the folder, a commit it cannot finish.
TEST_F(ImportsTest, APairWhoseTransferWasCutOffIsFinishedBeforeItIsLookedFor)
{
    const entries::ExchangePair pair = writePair("club", {"CEN", "WES"}, 3);
    const std::filesystem::path staging = exportFolder() / ".krv7-staging";
    // Moves the current pair into staging, puts text files in its place under replaced, and writes
    // the list of copies still to be made. It can be called a second time only because the
    // finished transfer puts the pair back where rename expects it.
    auto cutOffTransfer = [&] {
        std::filesystem::create_directories(staging / "replaced");
        for (const std::filesystem::path& f : {pair.team, pair.wrestler}) {
            std::filesystem::rename(f, staging / f.filename());
            std::ofstream(staging / "replaced" / f.filename()) << "older pair";
        }
        std::ofstream(staging / "committing") << "copy club.xTm\ncopy club.xWr\n";
    };
    cutOffTransfer();
    // There are no pre-entry files yet, so no option window is scripted.
    ui.fileDialog("Select Team File").choose(exportFolder() / "club.xtm");
    ui.window("Importing Data ...");
    ui.message("N O T I C E").answer(ui::Ok);
    entries::ImportKrvFiles(app);
    EXPECT_EQ(ui.leftovers(), "");
    const std::string folder = exportFolder().string();
    // Three wrestlers and two teams can only come from the staged pair, as the older files hold
    // nothing but the words "older pair".
    EXPECT_THAT(messageTexts(), ElementsAre("  3 wrestlers added from " + folder + "/club.xWr|  2 teams added from " +
                                            folder + "/club.xTm"));
    // The staging folder is gone once the transfer is finished, so the next import has nothing
    // left to complete.
    EXPECT_FALSE(std::filesystem::exists(staging));

    // A folder where the team file goes: nothing is read.
    cutOffTransfer();
    // The folder takes the team file's own name and is not empty, so a file cannot be renamed over
    // it and a plain remove does not clear it away.
    std::filesystem::create_directories(pair.team / "in the way");
    // The first import left records on file, so this one asks about appending before it opens the
    // dialog.
    answerImport("Append to Existing File", "Select Team File", exportFolder() / "club.xtm");
    ui.message("N O T I C E").answer(ui::Ok);
    entries::ImportKrvFiles(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_THAT(messageTexts().back(),
                StartsWith("A transfer into " + folder + " was interrupted and cannot be finished:|"));
    EXPECT_THAT(messageTexts().back(), EndsWith("|" + pair.team.string()));
    // Still the three from the first import; had the append gone ahead there would be six.
    EXPECT_EQ(recordsOf(app.Imp_Wrs).size(), 3u);
}

TEST_F(ImportsTest, AppendingLeavesOutTeamsOnFileInAnyLetterCaseAndAddsEveryWrestler)
{
    preEnterTwoTeamsAndThreeWrestlers();
    // cen and Wes match the teams on file except in letter case, and NEW is the only one to be
    // added.
    const entries::ExchangePair pair = writePair("club", {"cen", "Wes", "NEW"}, 3);
    ui.window("Select Option").press("Ok");  // Append to Existing File is chosen when it opens
    ui.fileDialog("Select Team File").choose(pair.wrestler);
    ui.window("Importing Data ...");
    // Two notices for the teams left out and one closing notice.
    ui.message("N O T I C E").answer(ui::Ok, 3);
    entries::ImportKrvFiles(app);
    EXPECT_EQ(ui.leftovers(), "");
    const std::string folder = exportFolder().string();
    EXPECT_THAT(messageTexts(), ElementsAre("cen already on import file!", "Wes already on import file!",
                                            "  3 wrestlers added from " + folder + "/club.xWr|  1 teams added from " +
                                                folder + "/club.xTm"));
    EXPECT_EQ(ui.beeps(), 2);
    EXPECT_EQ(importTeams(), "CEN NEW WES");
    // Wrestlers keep the team as their file spells it, so cen and Wes stand beside CEN and WES
    // even though those teams were not added again.
    EXPECT_EQ(importWrestlers(), "Ann=CEN Ben=WES Cal=CEN Wrestler 1=Wes Wrestler 2=NEW Wrestler 3=cen");

    // The comma-delimited import says so in its own words, also of a team its file holds twice.
    std::ofstream(exportFolder() / "more-tm.txt") << "Central,cen\nNorth,NOR\nNorthern,nor\n";
    // An empty wrestler file is accepted and counts as 0 wrestlers, which lets this import be
    // about teams alone.
    std::ofstream(exportFolder() / "more-wr.txt") << "";
    ui.window("Select Option").press("Ok");
    ui.fileDialog("Select Text File").choose(exportFolder() / "more-wr.txt");
    ui.window("Importing Data ...");
    ui.message("N O T I C E").answer(ui::Ok, 3);
    entries::ImportCsvFiles(app);
    EXPECT_EQ(ui.leftovers(), "");
    // Kept in one variable so both iterators belong to the same vector. The first three texts are
    // the notices of the earlier import.
    const std::vector<std::string> texts = messageTexts();
    // cen meets the CEN on file, and nor meets the NOR added one line before it. The notice gives
    // both in capitals, where the other import shows the file's own spelling.
    EXPECT_THAT(std::vector<std::string>(texts.begin() + 3, texts.end()),
                ElementsAre("CEN already on file!", "NOR already on file!",
                            "  0 wrestlers added from " + folder + "/more-wr.txt|  1 teams added from " + folder +
                                "/more-tm.txt"));
    EXPECT_EQ(importTeams(), "CEN NEW NOR WES");
}

// An import has to get by with reading alone, since the other session lets nobody else write to
// the pair.
TEST_F(ImportsTest, APairHeldOpenByTheRosterProgramImportsAndStaysAsItWas)
{
    const entries::ExchangePair pair = writePair("club", {"CEN", "WES"}, 3);
    const std::string teamBytes = bytesOf(pair.team), wrestlerBytes = bytesOf(pair.wrestler);
    // A session of its own makes these opens count as another program's and not as the import's.
    kf::Session roster;
    kf::KeyedFile<records::TeamLayout> teams(roster, records::RosterTeamFile);
    kf::KeyedFile<records::WrestlerLayout> wrestlers(roster, records::RosterWrestlerFile);
    teams.setName(pair.team);
    wrestlers.setName(pair.wrestler);
    ASSERT_EQ(teams.open(kf::Standard), kf::Ok);  // writing denied to everyone else
    ASSERT_EQ(wrestlers.open(kf::Standard), kf::Ok);

    ui.fileDialog("Select Team File").choose(pair.team);
    ui.window("Importing Data ...");
    ui.message("N O T I C E").answer(ui::Ok);
    entries::ImportKrvFiles(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_THAT(messageTexts().at(0), HasSubstr("  3 wrestlers added from"));
    EXPECT_EQ(importTeams(), "CEN WES");
    // Closed before the bytes are compared, so neither side of the comparison is read from a file
    // still held open.
    teams.close();
    wrestlers.close();
    EXPECT_EQ(bytesOf(pair.team), teamBytes);
    EXPECT_EQ(bytesOf(pair.wrestler), wrestlerBytes);
}

// Goes through the cancels in turn: the option window, the import dialogs, the Clear Data question
// and the export dialogs.
TEST_F(ImportsTest, EachCancelWritesAndShowsNothing)
{
    preEnterTwoTeamsAndThreeWrestlers();
    const entries::ExchangePair pair = writePair("club", {"NEW"}, 2);
    const std::string teamsBefore = bytesOf(app.Imp_Team.name()), wrestlersBefore = bytesOf(app.Imp_Wrs.name());
    ui.window("Select Option").choose("Replace Existing Data").press("Cancel");
    entries::ImportKrvFiles(app);
    ui.window("Select Option").choose("Replace Existing Data").press("Cancel");
    entries::ImportCsvFiles(app);
    ui.window("Select Option").choose("Replace Existing Data").press("Ok");
    ui.fileDialog("Select Team File").cancel();
    entries::ImportKrvFiles(app);
    ui.window("Select Option").choose("Replace Existing Data").press("Ok");
    ui.fileDialog("Select Text File").cancel();
    entries::ImportCsvFiles(app);
    ui.message("Clear Import").answer(ui::Cancel);
    entries::ClearImportData(app);
    ui.fileDialog("Save Export File").cancel();
    entries::ExportAllKrv(app);
    ui.fileDialog("Save Export File").cancel();
    entries::ExportAllCsv(app);
    EXPECT_EQ(ui.leftovers(), "");
    // The question itself is the one message expected; no cancel adds a notice of its own.
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Do you wish to clear IMPORT data files?"}));
    EXPECT_EQ(bytesOf(app.Imp_Team.name()), teamsBefore);
    EXPECT_EQ(bytesOf(app.Imp_Wrs.name()), wrestlersBefore);
    // The folder still holds just the pair written above, so the cancelled exports left no file
    // behind.
    EXPECT_EQ(namesIn(exportFolder()), "club.xTm club.xWr");

    // Closing "Select Option" otherwise keeps the choice made.
    ui.window("Select Option").choose("Replace Existing Data").closeBox();
    EXPECT_EQ(entries::AskAppendOrReplace(app), entries::ReplaceData);
    // With no choice made, the close box gives what is selected when the window opens, which is to
    // append.
    ui.window("Select Option").closeBox();
    EXPECT_EQ(entries::AskAppendOrReplace(app), entries::AppendToFile);
}

// Three clears in a row: one blocked by another station, one that succeeds and one with nothing
// left to remove.
TEST_F(ImportsTest, ClearDataRemovesBothPreEntryFilesOrNeither)
{
    preEnterTwoTeamsAndThreeWrestlers();
    // Another station working in the pre-entry wrestlers keeps both files.
    kf::Session other;
    kf::KeyedFile<records::ImpWrestlerLayout> held(other, records::ImpWrsFile);
    held.setName(app.Imp_Wrs.name());
    ASSERT_EQ(held.open(kf::Standard), kf::Ok);
    ui.message("Clear Import").answer(ui::Ok);
    ui.message("N O T I C E").answer(ui::Ok);
    entries::ClearImportData(app);
    // The notice ends with the error number and the path of the file that was in the way.
    EXPECT_THAT(messageTexts().at(1), EndsWith("(32)|" + app.Imp_Wrs.name().string()));
    EXPECT_EQ(ui.beeps(), 1);
    // The team file was free to be removed, but it must stay because the wrestler file could not
    // go with it.
    EXPECT_EQ(importTeams(), "CEN WES");
    // The hold has to end here, or the next clear would be refused like the first.
    held.close();

    ui.message("Clear Import").answer(ui::Ok);
    entries::ClearImportData(app);
    EXPECT_FALSE(std::filesystem::exists(app.Imp_Team.name()));
    EXPECT_FALSE(std::filesystem::exists(app.Imp_Wrs.name()));
    // The listing covers the whole data folder, so a file set aside during the clear and left
    // there would show up.
    EXPECT_EQ(namesIn(app.dataFolder()), "formats.tps");
    // Nothing to clear is nothing to say.
    ui.message("Clear Import").answer(ui::Ok);
    entries::ClearImportData(app);
    // Four messages: a question and a failure notice from the blocked clear, then one question
    // each from the other two. Index 2 is therefore the second question.
    EXPECT_EQ(ui.messages().size(), 4u);
    EXPECT_EQ(ui.messages()[2].box.caption, "Clear Import");
    EXPECT_EQ(ui.messages()[2].box.icon, ui::Icon::Question);
    // Cancel is the default button, so pressing Enter by habit does not clear the files.
    EXPECT_EQ(ui.messages()[2].box.defaultButton, ui::Cancel);
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
