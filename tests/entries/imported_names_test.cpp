// Names as the imports store them: read in the encoding the pair was written in, without the
// blanks and invisible characters around them, a comma file's abbreviations upper-cased, none cut; or
// refused, naming file, line (or record) and field, with both pre-entry files as they were.
#include "exchange_fixture.h"

#include "entries/exchange/exchange_files.h"
#include "entries/exchange/imports.h"

#include <gmock/gmock.h>

#include <functional>

using namespace testing_support;

namespace {

class ImportedNames : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        std::filesystem::create_directories(exportFolder());
        preEnterTeam("OLD");
        preEnterWrestler("Ann", "OLD", "103");
    }

    // "name|abbreviation" of every pre-entry team and "weight|name|team|year|comment|scorer" of
    // every pre-entry wrestler, in record order, as another program reads the files.
    std::string stored()
    {
        std::string out;
        for (const records::TeamLayout& t : recordsOf(app.Imp_Team)) out += t.NAME.str() + "|" + t.ABBRV.str() + "\n";
        for (const records::ImpWrestlerLayout& w : recordsOf(app.Imp_Wrs))
            out += w.WEIGHT.str() + "|" + w.NAME.str() + "|" + w.TEAM.str() + "|" + w.YEAR.str() + "|" +
                   w.COMMENT.str() + "|" + std::to_string(w.SCORER) + "\n";
        return out;
    }

    // What one case expects: the pre-entry files read back after the closing notice, or the
    // refusal (its text, file and all) and both files byte for byte as they were; no message at
    // all when the user cancelled.
    struct Outcome {
        std::string stored;   // empty: refused or cancelled
        std::string message;  // the closing notice, or the refusal; empty: cancelled
    };
    void expect(const std::vector<std::string>& texts, const Outcome& o, const std::string& teamsBefore,
                const std::string& wrestlersBefore)
    {
        ASSERT_EQ(texts.size(), o.message.empty() ? 0u : 1u) << ::testing::PrintToString(texts);
        if (!texts.empty()) {
            EXPECT_EQ(texts[0], o.message);
        }
        if (o.stored.empty()) {
            EXPECT_TRUE(bytesOf(app.Imp_Team.name()) == teamsBefore) << "a refusal changed the pre-entry teams";
            EXPECT_TRUE(bytesOf(app.Imp_Wrs.name()) == wrestlersBefore) << "a refusal changed the pre-entry wrestlers";
        } else {
            EXPECT_EQ(stored(), o.stored);
        }
    }

    std::string added(int wrestlers, int teams, const std::filesystem::path& w, const std::filesystem::path& t)
    {
        return "  " + std::to_string(wrestlers) + " wrestlers added from " + w.string() + "|  " + std::to_string(teams) +
               " teams added from " + t.string();
    }
};

TEST_F(ImportedNames, CommaPairsStoreNamesAsWrittenOrAreRefused)
{
    const std::filesystem::path tm = exportFolder() / "club-tm.csv", wr = exportFolder() / "club-wr.csv";
    const std::string folder = exportFolder().string() + "/";
    const std::string both = added(1, 1, wr, tm);
    struct Case {
        const char* what;
        std::string teams, wrestlers;
        Outcome outcome;
        // Where the bytes do not settle the encoding: the reading chosen in "Choose the
        // Character Set" ("Cancel" cancels); none when the window must not open.
        const char* reading = nullptr;
    };
    const char* const mac = "Mac OS Roman (Western, Mac)";
    const char* const windows = "Windows-1252 (Western, Windows)";
    const Case cases[] = {
        // Encodings: a Mac's "CSV (Macintosh)" (CR line ends, Mac OS Roman), Windows-1252 with
        // CRLF, UTF-8 with byte-order marks at the start of the file and of a joined-on part.
        {"Mac OS Roman", "Caf\x8E Central,cc\r", "103,Jos\x8E N\x9C\x96" "ez,cc,Sr,,1,2\r",
         {"Caf\xC3\xA9 Central|CC\n103|Jos\xC3\xA9 N\xC3\xBA\xC3\xB1" "ez|CC|Sr||1\n", both}},
        {"Windows-1252", "Caf\xE9 Central,cc\r\n", "103,Jos\xE9 N\xFA\xF1" "ez,cc,Sr,,1,2\r\n",
         {"Caf\xC3\xA9 Central|CC\n103|Jos\xC3\xA9 N\xC3\xBA\xC3\xB1" "ez|CC|Sr||1\n", both}},
        // The encoding is told from the bytes of the pair, whatever the line ends: a Mac file with a
        // row an editor added, a coach's single team with no line end at all.
        {"Mac OS Roman with a row ending in LF", "Caf\x8E Central,cc\r",
         "103,Jos\x8E N\x9C\x96" "ez,cc,Sr,,1,2\r104,Zo\x91 \x82" "elik,cc,Jr,,3,4\n",
         {"Caf\xC3\xA9 Central|CC\n103|Jos\xC3\xA9 N\xC3\xBA\xC3\xB1" "ez|CC|Sr||1\n104|Zo\xC3\xAB \xC3\x87" "elik|CC|Jr||1\n",
          added(2, 1, wr, tm)}},
        {"Mac OS Roman, one team and no line end", "Caf\x8E Central,cc", "103,Jos\x8E N\x9C\x96" "ez,cc,Sr,,1,2\r",
         {"Caf\xC3\xA9 Central|CC\n103|Jos\xC3\xA9 N\xC3\xBA\xC3\xB1" "ez|CC|Sr||1\n", both}},
        {"Mac OS Roman with CRLF", "Caf\x8E Central,cc\r\n", "103,Jos\x8E N\x9C\x96" "ez,cc,Sr,,1,2\r\n",
         {"Caf\xC3\xA9 Central|CC\n103|Jos\xC3\xA9 N\xC3\xBA\xC3\xB1" "ez|CC|Sr||1\n", both}},
        {"Windows-1252 with CR alone", "Caf\xE9 Central,cc\r", "103,Jos\xE9 N\xFA\xF1" "ez,cc,Sr,,1,2\r",
         {"Caf\xC3\xA9 Central|CC\n103|Jos\xC3\xA9 N\xC3\xBA\xC3\xB1" "ez|CC|Sr||1\n", both}},
        // A team file that cannot tell takes the answer of its wrestler file.
        {"a team file that cannot tell", "Mart\x92nez Club,mc", "103,Jos\x8E N\x9C\x96" "ez,mc,Sr,,1,2\r",
         {"Mart\xC3\xAD" "nez Club|MC\n103|Jos\xC3\xA9 N\xC3\xBA\xC3\xB1" "ez|MC|Sr||1\n", both}},
        // A file that is not all UTF-8 is read all in one encoding, a line that happens to be
        // valid UTF-8 too: ’É in Mac OS Roman are D5 83 (Ճ in UTF-8), a no-break space and É are
        // CA 83 (ʃ), É– in Windows-1252 are C9 96 (ɖ).
        {"a Mac OS Roman line that is valid UTF-8", "Central,CEN\r",
         "103,Marc L\xD5\x83" "cuyer,CEN,Sr,,1,2\r103,Jos\x8E Hern\x87ndez,CEN,Sr,,1,2\r",
         {"Central|CEN\n103|Marc L\xE2\x80\x99\xC3\x89" "cuyer|CEN|Sr||1\n103|Jos\xC3\xA9 Hern\xC3\xA1ndez|CEN|Sr||1\n",
          added(2, 1, wr, tm)}},
        {"a Mac OS Roman pair that is all valid UTF-8", "Central,CEN\r", "103,Marc L\xD5\x83" "cuyer,CEN,Sr,,1,2\r",
         {"Central|CEN\n103|Marc L\xE2\x80\x99\xC3\x89" "cuyer|CEN|Sr||1\n", both}},
        {"a Mac OS Roman no-break space before a capital", "Central,CEN\r",
         "103,Jean\xCA\x83mile Roy,CEN,Sr,,1,2\r103,Jos\x8E Hern\x87ndez,CEN,Sr,,1,2\r",
         {"Central|CEN\n103|Jean\xC2\xA0\xC3\x89mile Roy|CEN|Sr||1\n103|Jos\xC3\xA9 Hern\xC3\xA1ndez|CEN|Sr||1\n",
          added(2, 1, wr, tm)}},
        {"a Windows-1252 line that is valid UTF-8", "Central,CEN\r\n",
         "103,JOS\xC9\x96LUIS,CEN,Sr,,1,2\r\n103,Jos\xE9 Hern\xE1ndez,CEN,Sr,,1,2\r\n",
         {"Central|CEN\n103|JOS\xC3\x89\xE2\x80\x93LUIS|CEN|Sr||1\n103|Jos\xC3\xA9 Hern\xC3\xA1ndez|CEN|Sr||1\n",
          added(2, 1, wr, tm)}},
        // Where the bytes cannot tell, or the files disagree, the director chooses the reading;
        // Cancel imports nothing and says nothing.
        {"Martínez on a Mac", "Central,CEN\nMart\x92nez Club,MC\n", "103,Al,CEN,Sr,,1,2\n",
         {"Central|CEN\nMart\xC3\xAD" "nez Club|MC\n103|Al|CEN|Sr||1\n", added(1, 2, wr, tm)}, mac},
        {"St. Mary’s typed on Windows", "St. Mary\x92s,SMS\n", "103,Al,SMS,Sr,,1,2\n",
         {"St. Mary\xE2\x80\x99s|SMS\n103|Al|SMS|Sr||1\n", both}, windows},
        {"a choice cancelled", "St. Mary\x92s,SMS\n", "103,Al,SMS,Sr,,1,2\n", {"", ""}, "Cancel"},
        {"files in two encodings", "Caf\xE9 Central,cc\r\n", "103,Jos\x8E N\x9C\x96" "ez,cc,Sr,,1,2\r",
         {"Caf\xC3\xA9 Central|CC\n103|Jos\xC5\xBD N\xC5\x93\xE2\x80\x93" "ez|CC|Sr||1\n", both}, windows},
        // A Turkish or a Vietnamese Windows: those readings are offered beside the Western one.
        {"Windows-1254", "Central,CEN\r\n", "103,R\xFDza \xC7" "a\xF0r\xFD,CEN,Sr,,1,2\r\n",
         {"Central|CEN\n103|R\xC4\xB1za \xC3\x87" "a\xC4\x9Fr\xC4\xB1|CEN|Sr||1\n", both},
         "Windows-1254 (Turkish, Windows)"},
        {"Windows-1258", "Central,CEN\r\n", "103,V\xE3n,CEN,Sr,,1,2\r\n",
         {"Central|CEN\n103|V\xC4\x83n|CEN|Sr||1\n", both}, "Windows-1258 (Vietnamese, Windows)"},
        {"Windows-1258 settled by its tone marks", "Central,CEN\r\n", "103,Nguy\xEA\xDEn V\xE3n,CEN,Sr,,1,2\r\n",
         {"Central|CEN\n103|Nguy\xE1\xBB\x85n V\xC4\x83n|CEN|Sr||1\n", both}},
        {"byte-order marks", "\xEF\xBB\xBF" "Central,CEN\n\xEF\xBB\xBF" "West,W\xEF\xBB\xBF" "ES\n",
         "\xEF\xBB\xBF" "112,Bo,WES,Jr,c,1,2\n",
         {"Central|CEN\nWest|WES\n112|Bo|WES|Jr|c|1\n", added(1, 2, wr, tm)}},
        {"UTF-16, a spreadsheet's \"Unicode Text\", which is not read",
         std::string("\xFF\xFE" "C\0E\0N\0,\0C\0E\0N\0\r\0\n\0", 20), "103,Al,CEN,Sr,,1,2\n",
         {"", "This file is not comma-delimited text: it is UTF-16 text (a spreadsheet's \"Unicode Text\"). Save it "
              "from the spreadsheet as CSV UTF-8 (comma-delimited) and import that.|" + folder + "club-tm.csv"}},
        {"an Excel workbook", std::string("PK\x03\x04\x14\0\x06\0", 8), "103,Al,CEN,Sr,,1,2\n",
         {"", "This file is not comma-delimited text: it is a zip archive, such as an Excel workbook (.xlsx). Save "
              "it from the spreadsheet as CSV UTF-8 (comma-delimited) and import that.|" + folder + "club-tm.csv"}},
        // Blanks and what else shows nothing, around texts and quotes.
        {"blanks after the commas", "Central , cen \n", "103 , Adams , cen , Sr , state champ , 5, 1\n",
         {"Central|CEN\n103|Adams|CEN|Sr|state champ|1\n", both}},
        {"a quote after a blank", "Central, \"c,n\" \n", "103, \"Smith, Jr\" ,\"c,n\",Sr,,1,2\n",
         {"Central|C,N\n103|Smith, Jr|C,N|Sr||1\n", both}},
        {"no-break and zero-width spaces around", "\xC2\xA0" "Central\xE2\x80\x8B,\xE2\x80\x8B" "cen\xC2\xA0\n",
         "103,\xE3\x80\x80" "Adams\xC2\xA0,cen,Sr,,1,2\n", {"Central|CEN\n103|Adams|CEN|Sr||1\n", both}},
        {"an abbreviation of a no-break space", "Central,\xC2\xA0\n", "103,Al,CEN,Sr,,1,2\n",
         {"", "Line 1: column 2 is empty: a team needs an abbreviation|" + folder + "club-tm.csv"}},
        {"an abbreviation of a zero-width space", "Central,\xE2\x80\x8B\n", "103,Al,CEN,Sr,,1,2\n",
         {"", "Line 1: column 2 is empty: a team needs an abbreviation|" + folder + "club-tm.csv"}},
        {"a name of a zero-width space", "Central,CEN\n", "103,\xE2\x80\x8B,CEN,Sr,,1,2\n",
         {"", "Line 1: column 2 is empty: a wrestler needs a name|" + folder + "club-wr.csv"}},
        {"a weight class of a byte-order mark", "Central,CEN\n", "\xEF\xBB\xBF,Al,CEN,Sr,,1,2\n",
         {"", "Line 1: column 1 is empty: a wrestler needs a weight class|" + folder + "club-wr.csv"}},
        {"a name of a soft hyphen", "Central,CEN\n", "103,\xC2\xAD,CEN,Sr,,1,2\n",
         {"", "Line 1: column 2 is empty: a wrestler needs a name|" + folder + "club-wr.csv"}},
        {"a name of a Braille blank", "Central,CEN\n", "103,\xE2\xA0\x80,CEN,Sr,,1,2\n",
         {"", "Line 1: column 2 is empty: a wrestler needs a name|" + folder + "club-wr.csv"}},
        // A combining mark on nothing, or a private-use character, is no name either.
        {"a name of a combining mark", "Central,CEN\n", "103,\xCC\x81,CEN,Sr,,1,2\n",
         {"", "Line 1: column 2 is empty: a wrestler needs a name|" + folder + "club-wr.csv"}},
        {"a name of a private-use character", "Central,CEN\n", "103,\xEF\xA3\xBF,CEN,Sr,,1,2\n",
         {"", "Line 1: column 2 is empty: a wrestler needs a name|" + folder + "club-wr.csv"}},
        {"an abbreviation of combining marks", "Central,\xCC\x81\xCC\xA3\n", "103,Al,CEN,Sr,,1,2\n",
         {"", "Line 1: column 2 is empty: a team needs an abbreviation|" + folder + "club-tm.csv"}},
        {"a team name of a private-use character, which is none", "\xEE\x80\x80,CEN\n", "103,Al,CEN,Sr,,1,2\n",
         {"|CEN\n103|Al|CEN|Sr||1\n", both}},
        {"a combining mark on a letter stays", "Central,CEN\n", "103,Jose\xCC\x81,CEN,Sr,,1,2\n",
         {"Central|CEN\n103|Jose\xCC\x81|CEN|Sr||1\n", both}},
        {"an abbreviation of a Hangul filler", "Central,\xE3\x85\xA4\n", "103,Al,CEN,Sr,,1,2\n",
         {"", "Line 1: column 2 is empty: a team needs an abbreviation|" + folder + "club-tm.csv"}},
        {"a team name of a soft hyphen, which is none", "\xC2\xAD,CEN\n", "103,Al,CEN,Sr,,1,2\n",
         {"|CEN\n103|Al|CEN|Sr||1\n", both}},
        // Control characters, bidirectional ones too, in every column read.
        {"a right-to-left override", "Central,CEN\n", "103,Al \xE2\x80\xAE" "htimS,CEN,Sr,,1,2\n",
         {"", "Line 1: column 2 holds a control character (U+202E) at character 4|" + folder + "club-wr.csv"}},
        {"a left-to-right mark", "Central\xE2\x80\x8E,CEN\n", "103,Al,CEN,Sr,,1,2\n",
         {"", "Line 1: column 1 holds a control character (U+200E) at character 8|" + folder + "club-tm.csv"}},
        {"an isolate", "Central,CEN\n", "103,Al,CEN,Sr,\xE2\x81\xA6x\xE2\x81\xA9,1,2\n",
         {"", "Line 1: column 5 holds a control character (U+2066) at character 1|" + folder + "club-wr.csv"}},
        {"a bell", "Cen\atral,CEN\n", "103,Al,CEN,Sr,,1,2\n",
         {"", "Line 1: column 1 holds a control character (U+0007) at character 4|" + folder + "club-tm.csv"}},
        {"a line separator", "Central,CEN\n", "103,Al\xE2\x80\xA8Smith,CEN,Sr,,1,2\n",
         {"", "Line 1: column 2 holds a control character (U+2028) at character 3|" + folder + "club-wr.csv"}},
        {"a paragraph separator", "Cen\xE2\x80\xA9tral,CEN\n", "103,Al,CEN,Sr,,1,2\n",
         {"", "Line 1: column 1 holds a control character (U+2029) at character 4|" + folder + "club-tm.csv"}},
        // An abbreviation longer than its field would merge two teams once cut: refused.
        {"two abbreviations the same in 8 characters", "Eastside,EASTSIDE1\nEastside Two,EASTSIDE2\n",
         "103,Al,EASTSIDE1,Sr,,1,2\n",
         {"", "Line 1: column 2 (abbreviation) holds 9 characters: an abbreviation has at most 8|" + folder +
                  "club-tm.csv"}},
        {"a wrestler's team longer than an abbreviation", "Eastside,EASTSIDE\n", "103,Al,eastside2,Sr,,1,2\n",
         {"", "Line 1: column 3 (team) holds 9 characters: an abbreviation has at most 8|" + folder + "club-wr.csv"}},
        {"an abbreviation that fits once its blanks go", "Eastside,  eastside  \n", "103,Al, EASTSIDE ,Sr,,1,2\n",
         {"Eastside|EASTSIDE\n103|Al|EASTSIDE|Sr||1\n", both}},
        // Other texts are cut to fit, and the closing notice says so.
        {"texts longer than their fields",
         "Central High School of the Greater Lakeside Area,CEN\n",
         "103.5,Bartholomew Alexander Jones,CEN,Senior,state champion in two weights and more,1,2\n",
         {"Central High School of the Greater Lakes|CEN\n103.5|Bartholomew Alexander|CEN|Seni|"
          "state champion in two wei|1\n",
          both + "|Cut to fit their fields:|club-tm.csv line 1: column 1 (name) cut to 40 characters"
                 "|club-wr.csv line 1: column 2 (name) cut to 22 characters"
                 "|club-wr.csv line 1: column 4 (year) cut to 4 characters"
                 "|club-wr.csv line 1: column 5 (comment) cut to 25 characters"}},
        // A pair without a team or a wrestler would only empty the pre-entry files.
        {"two empty files", "", "",
         {"", "Neither file holds a team or a wrestler: nothing was imported.|" + tm.string() + "|" + wr.string()}},
        {"byte-order marks and blank lines only", "\xEF\xBB\xBF", "\xEF\xBB\xBF\r\n,,,\r\n",
         {"", "Neither file holds a team or a wrestler: nothing was imported.|" + tm.string() + "|" + wr.string()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(tm, std::ios::binary) << c.teams;
        std::ofstream(wr, std::ios::binary) << c.wrestlers;
        const std::string teamsBefore = bytesOf(app.Imp_Team.name()), wrestlersBefore = bytesOf(app.Imp_Wrs.name());
        if (c.reading && std::string(c.reading) == "Cancel")
            ui.window("Choose the Character Set").press("Cancel");
        else if (c.reading)
            ui.window("Choose the Character Set").choose(c.reading).press("Ok");
        expect(import(entries::ImportCsvFiles, "Select Text File", tm, c.outcome.message.empty() ? 0 : 1), c.outcome,
               teamsBefore, wrestlersBefore);
    }
}

TEST_F(ImportedNames, TeamWrestlerPairsStoreNamesAsWrittenOrAreRefused)
{
    const entries::ExchangePair pair = entries::PairNamesToWrite(exportFolder() / "club.xtm");
    const std::string both = added(1, 1, pair.wrestler, pair.team);
    struct Case {
        const char* what;
        std::function<void(records::TeamLayout&, records::WrestlerLayout&)> change;
        Outcome outcome;
    };
    const Case cases[] = {
        {"as the forms fill them", [](records::TeamLayout&, records::WrestlerLayout&) {},
         {"Central|CEN\n103|Al|CEN|Sr|c|1\n", both}},
        // The pair's records are copied as the team form keeps them: the case as typed (the keys
        // take abc and ABC as one team).
        {"a lower-case abbreviation",
         [](records::TeamLayout& t, records::WrestlerLayout& w) { t.ABBRV = "cen"; w.TEAM = "cen"; },
         {"Central|cen\n103|Al|cen|Sr|c|1\n", both}},
        {"blanks and what shows nothing around texts",
         [](records::TeamLayout& t, records::WrestlerLayout& w) {
             t.NAME = "\xC2\xA0 Central";
             t.ABBRV = " CEN";
             w.NAME = "\xE2\x80\x8B" "Al";
             w.WEIGHT = "\xEF\xBB\xBF" "103";
             w.TEAM = "\xE3\x80\x80" "CEN";
         },
         {"Central|CEN\n103|Al|CEN|Sr|c|1\n", both}},
        {"a byte-order mark inside a text", [](records::TeamLayout&, records::WrestlerLayout& w) { w.WEIGHT = "1\xEF\xBB\xBF" "03"; },
         {"Central|CEN\n103|Al|CEN|Sr|c|1\n", both}},
        {"an abbreviation of a no-break space", [](records::TeamLayout& t, records::WrestlerLayout&) { t.ABBRV = "\xC2\xA0"; },
         {"", "Record 1: ABBRV is empty: a team needs an abbreviation|" + pair.team.string()}},
        {"a name of a zero-width space", [](records::TeamLayout&, records::WrestlerLayout& w) { w.NAME = "\xE2\x80\x8B"; },
         {"", "Record 1: NAME is empty: a wrestler needs a name|" + pair.wrestler.string()}},
        {"a name of a soft hyphen", [](records::TeamLayout&, records::WrestlerLayout& w) { w.NAME = "\xC2\xAD"; },
         {"", "Record 1: NAME is empty: a wrestler needs a name|" + pair.wrestler.string()}},
        {"a name of a Braille blank", [](records::TeamLayout&, records::WrestlerLayout& w) { w.NAME = "\xE2\xA0\x80"; },
         {"", "Record 1: NAME is empty: a wrestler needs a name|" + pair.wrestler.string()}},
        {"an abbreviation of a Hangul filler", [](records::TeamLayout& t, records::WrestlerLayout&) { t.ABBRV = "\xE3\x85\xA4"; },
         {"", "Record 1: ABBRV is empty: a team needs an abbreviation|" + pair.team.string()}},
        {"a name of a combining mark", [](records::TeamLayout&, records::WrestlerLayout& w) { w.NAME = "\xCC\x81"; },
         {"", "Record 1: NAME is empty: a wrestler needs a name|" + pair.wrestler.string()}},
        {"an abbreviation of a private-use character",
         [](records::TeamLayout& t, records::WrestlerLayout&) { t.ABBRV = "\xEF\xA3\xBF"; },
         {"", "Record 1: ABBRV is empty: a team needs an abbreviation|" + pair.team.string()}},
        {"a team name of a Hangul filler, which is none",
         [](records::TeamLayout& t, records::WrestlerLayout&) { t.NAME = "\xE3\x85\xA4\xC2\xAD"; },
         {"|CEN\n103|Al|CEN|Sr|c|1\n", both}},
        {"a line separator in a name", [](records::TeamLayout&, records::WrestlerLayout& w) { w.NAME = "Al\xE2\x80\xA8" "Bo"; },
         {"", "Record 1: NAME holds a control character (U+2028) at character 3|" + pair.wrestler.string()}},
        {"a paragraph separator in a team name",
         [](records::TeamLayout& t, records::WrestlerLayout&) { t.NAME = "Cen\xE2\x80\xA9tral"; },
         {"", "Record 1: NAME holds a control character (U+2029) at character 4|" + pair.team.string()}},
        {"a line separator in the comment memo, which breaks its lines",
         [](records::TeamLayout& t, records::WrestlerLayout&) { t.COMMENT = "Line one.\xE2\x80\xA8Two."; },
         {"Central|CEN\n103|Al|CEN|Sr|c|1\n", both}},
        {"a right-to-left override", [](records::TeamLayout&, records::WrestlerLayout& w) { w.NAME = "A\xE2\x80\xAEl"; },
         {"", "Record 1: NAME holds a control character (U+202E) at character 2|" + pair.wrestler.string()}},
        {"a right-to-left mark in a coach's name",
         [](records::TeamLayout& t, records::WrestlerLayout&) { t.ASSTCOACH(2) = "\xE2\x80\x8FLee"; },
         {"", "Record 1: ASSTCOACH holds a control character (U+200F) at character 1|" + pair.team.string()}},
        {"a pop directional formatting in the comment memo",
         [](records::TeamLayout& t, records::WrestlerLayout&) { t.COMMENT = "Line one.\nx\xE2\x80\xAC"; },
         {"", "Record 1: COMMENT holds a control character (U+202C) at character 12|" + pair.team.string()}},
        // Numbers the forms would not take.
        {"an enrollment of -1", [](records::TeamLayout& t, records::WrestlerLayout&) { t.ENROLLMENT = -1; },
         {"", "Record 1: ENROLLMENT holds -1, not a number from 0 to 32767|" + pair.team.string()}},
        {"a team scorer flag of 2", [](records::TeamLayout&, records::WrestlerLayout& w) { w.SCORER = 2; },
         {"", "Record 1: SCORER holds 2, not a number from 0 to 1|" + pair.wrestler.string()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        entries::ExchangeRecords r;
        records::TeamLayout t{};
        t.NAME = "Central";
        t.ABBRV = "CEN";
        t.ENROLLMENT = 812;
        records::WrestlerLayout w{};
        w.WEIGHT = "103";
        w.NAME = "Al";
        w.TEAM = "CEN";
        w.YEAR = "Sr";
        w.COMMENT = "c";
        w.SCORER = 1;
        c.change(t, w);
        r.teams.push_back(t);
        r.wrestlers.push_back(w);
        entries::ExchangeFailure failure;
        ASSERT_TRUE(entries::WritePairFiles(app, pair, r, failure)) << failure.error;
        const std::string teamsBefore = bytesOf(app.Imp_Team.name()), wrestlersBefore = bytesOf(app.Imp_Wrs.name());
        expect(import(entries::ImportKrvFiles, "Select Team File", pair.team), c.outcome, teamsBefore, wrestlersBefore);
    }

    // A pair without a team or a wrestler would only empty the pre-entry files.
    entries::ExchangeFailure failure;
    ASSERT_TRUE(entries::WritePairFiles(app, pair, {}, failure)) << failure.error;
    const std::string teamsBefore = bytesOf(app.Imp_Team.name()), wrestlersBefore = bytesOf(app.Imp_Wrs.name());
    expect(import(entries::ImportKrvFiles, "Select Team File", pair.wrestler),
           {"", "Neither file holds a team or a wrestler: nothing was imported.|" + pair.team.string() + "|" +
                    pair.wrestler.string()},
           teamsBefore, wrestlersBefore);
}

}  // namespace
