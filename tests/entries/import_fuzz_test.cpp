// Fuzzing the three import readers with mutations of valid files: the comma-delimited pair and
// the team/wrestler pair krv7's exports write, and the pair the roster program keeps. Text
// files get byte mutations; keyed files get hostile values written into their records (text
// where a number goes, fractions, numbers out of their field's range, blobs of another length,
// control characters, bytes that are not UTF-8, empty names) and now and then damaged bytes.
// Every run imports into pre-entry files that hold records already, appending or replacing,
// and checks: no crash or hang (the watchdog), a refused file leaves both pre-entry files
// byte for byte as they were, a file that holds a value no record may keep is never met with
// the success notice, and a success adds exactly what its notice counts, all of it readable and
// as the import stores text: no control, no byte-order mark, nothing that shows nothing at the
// ends of a text, the comma-delimited pair's abbreviations upper-cased, numbers the forms would
// take.
//
// A short run is part of the suite; tools/fuzz.sh runs these long (KRV_FUZZ_RUNS).
#include "exchange_fixture.h"
#include "fuzz_runs.h"

#include "entries/exchange/exports.h"
#include "entries/exchange/imports.h"
#include "text/utf8.h"
#include "textfile/textfile.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// A value written into one column of one record, and whether a record may keep it there.
struct Hostile {
    std::string sql;
    // the field's signature ("S40", "M1000", "B", "H", "L", "D7.2", "A:B[2,2]") and name;
    // nullopt: the driver does not know (the layer decides), so only the other checks apply
    std::optional<bool> (*refusable)(std::string_view signature, std::string_view field, bool wrestler);
};

bool isText(std::string_view s) { return s[0] == 'S' || s[0] == 'M'; }

// Longer than every short text field: a memo keeps it, any other field refuses it.
std::optional<bool> onlyMemoKeeps(std::string_view s, std::string_view, bool) { return s[0] != 'M'; }
// A text of L characters: a text field shorter than that refuses it, as does any other field.
template <std::size_t L>
std::optional<bool> textOfLength(std::string_view s, std::string_view, bool)
{
    return !isText(s) || (s[0] == 'S' && std::stoul(std::string(s.substr(1))) < L);
}
std::optional<bool> alwaysRefused(std::string_view, std::string_view, bool) { return true; }
std::optional<bool> memoKeeps(std::string_view s, std::string_view, bool) { return s[0] != 'M'; }
std::optional<bool> emptyText(std::string_view s, std::string_view field, bool wrestler)
{
    return !isText(s) || (wrestler ? field == "NAME" : field == "ABBRV");
}
std::optional<bool> fraction(std::string_view s, std::string_view, bool)
{
    return !(isText(s) || s[0] == 'D');
}
template <long V>
std::optional<bool> whole(std::string_view s, std::string_view field, bool wrestler)
{
    if (isText(s)) return false;
    // What the forms let the user type: an enrollment of 0 to 32767, a team scorer or not.
    if (!wrestler && field == "ENROLLMENT") return V < 0 || V > 32767;
    if (wrestler && field == "SCORER") return V < 0 || V > 1;
    if (s == "B") return V < 0 || V > 255;
    if (s == "H") return V < -32768 || V > 32767;
    if (s == "L") return V < -2147483648L || V > 2147483647L;
    if (s[0] == 'D') return V == 0 ? std::optional<bool>(false) : std::nullopt;
    return true;  // a number where a blob goes
}

const Hostile hostiles[] = {
    {"'abc'", textOfLength<3>},
    {"printf('%.600c', 'x')", onlyMemoKeeps},
    {"''", emptyText},
    {"char(160)", emptyText},                     // a no-break space alone
    {"char(8203, 65279)", emptyText},             // a zero-width space and a byte-order mark
    {"char(173)", emptyText},                     // a soft hyphen alone
    {"char(12644, 10240)", emptyText},            // a Hangul filler and a Braille blank
    {"' x' || char(12288)", textOfLength<3>},     // blanks to go around a text
    {"'A' || char(8238) || 'B'", alwaysRefused},  // a right-to-left override
    {"char(8207) || 'x'", alwaysRefused},         // a right-to-left mark
    {"'eastside'", textOfLength<8>},              // upper-cased where the comma-delimited pair gives it
    {"'EASTSIDE9'", textOfLength<9>},             // one character more than an abbreviation holds
    {"2", whole<2>},
    {"'A' || char(0) || 'B'", alwaysRefused},
    {"char(27) || 'x'", alwaysRefused},
    {"'x' || char(133)", alwaysRefused},  // U+0085, a C1 control
    {"char(9) || 'x'", memoKeeps},
    {"'a' || char(10) || 'b'", memoKeeps},
    {"'a' || char(8232) || 'b'", memoKeeps},  // a line separator
    {"CAST(x'C328' AS TEXT)", alwaysRefused},
    {"CAST(x'61FF62' AS TEXT)", alwaysRefused},
    {"x'00'", alwaysRefused},
    {"1.5", fraction},
    {"0", whole<0>},
    {"-1", whole<-1>},
    {"256", whole<256>},
    {"70000", whole<70000>},
    {"4294967296", whole<4294967296L>},
};

std::size_t packedSize(std::string_view signature)  // of a numeric array, else 0
{
    const std::size_t open = signature.find('[');
    if (signature.substr(0, 2) != "A:" || open == std::string_view::npos) return 0;
    const char element = signature[2];
    std::size_t size = element == 'B' ? 1 : element == 'H' ? 2 : element == 'L' ? 4 : element == 'D' ? 8 : 0;
    for (std::size_t at = open + 1; size && at < signature.size();) {
        const std::size_t end = signature.find_first_of(",]", at);
        size *= std::stoul(std::string(signature.substr(at, end - at)));
        at = end + 1;
    }
    return size;
}

class ImportFuzz : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        fs::create_directories(exportFolder());
        buildTourney(records::TourneyKind::OpenTourney, 1, {{"103", "04:WB 3rd"}, {"112", "08:Single Elim 3rd"}});
        addFullTeam("CEN", "Central, North");
        addFullTeam("MH", "M\xC3\xBCller Hall");
        addFullTeam("SM", "St. Mary's");
        const std::vector<long> l103 = linesOf("103"), l112 = linesOf("112");
        enter(l103[0], "Smith, Jr", "CEN");
        enter(l103[1], "O\"Neil", "MH");
        enter(l103[3], "M\xC3\xBCller", "MH");
        enter(l112[0], "Young", "SM");
        enter(l112[2], "\xC3\x89mile", "CEN");
        ui.fileDialog("Save Export File").choose(exportFolder() / "club.xtm").choose(exportFolder() / "club-wr.csv");
        ui.message("N O T I C E").answer(ui::Ok, 2);
        entries::ExportAllKrv(app);
        entries::ExportAllCsv(app);
        ASSERT_EQ(ui.leftovers(), "");
        writeRosterPair();
        preEnterTeam("CEN");
        preEnterTeam("OLD");
        preEnterWrestler("Ann", "CEN", "103");
        preEnterWrestler("Ben", "OLD", "112");
        app.Imp_Team.close();
        app.Imp_Wrs.close();
        app.Imp_Team.useCount = app.Imp_Wrs.useCount = 0;
        preEntryTeams = bytesOf(app.Imp_Team.name());
        preEntryWrestlers = bytesOf(app.Imp_Wrs.name());
    }

    // A pair as the roster program keeps it: its own declarations, fields as its forms fill them.
    void writeRosterPair()
    {
        kf::KeyedFile<records::TeamLayout> team(app.session, records::RosterTeamFile);
        kf::KeyedFile<records::WrestlerLayout> wrestlers(app.session, records::RosterWrestlerFile);
        team.setName(exportFolder() / "St. Mary.xTm");
        wrestlers.setName(exportFolder() / "St. Mary.xWr");
        ASSERT_EQ(team.create(), kf::Ok);
        ASSERT_EQ(wrestlers.create(), kf::Ok);
        ASSERT_EQ(team.open(kf::Standard), kf::Ok);
        ASSERT_EQ(wrestlers.open(kf::Standard), kf::Ok);
        for (const char* abbreviation : {"SMA", "SMB"}) {
            team.clearBuffer();
            team.rec.NAME = std::string("St. Mary ") + abbreviation;
            team.rec.ABBRV = abbreviation;
            team.rec.HEADCOACH = "Pat Quinn";
            team.rec.ASSTCOACH(1) = "Lee Park";
            team.rec.ENROLLMENT = 850;
            team.rec.COMMENT = "Strong upper weights.\r\nVan leaves at 6.";
            ASSERT_EQ(team.add(), kf::Ok);
            for (const char* name : {"Ames", "B\xC3\xB6hm", "Cruz"}) {
                wrestlers.clearBuffer();
                wrestlers.rec.NAME = name;
                wrestlers.rec.TEAM = abbreviation;
                wrestlers.rec.WEIGHT = name[0] == 'C' ? "" : "103a";  // a coach may leave it blank
                wrestlers.rec.YEAR = "Jr";
                wrestlers.rec.COMMENT = "State qualifier";
                wrestlers.rec.SCORER = 1;
                wrestlers.rec.WINLOSE(1, 1) = 12;
                wrestlers.rec.WINLOSE(2, 1) = 3;
                ASSERT_EQ(wrestlers.add(), kf::Ok);
            }
        }
    }

    // One import in a program folder of its own, with its own runtime.
    struct Station {
        explicit Station(const fs::path& folder)
        {
            core::InitGlobalData(app);
            app.ProgramFolder = folder;
            fs::create_directories(app.dataFolder());
            fs::create_directories(folder / "export");
            core::SetSharedFileNames(app);
            app.DataVersion = 33;
        }
        ui::ScriptedRuntime ui;
        core::App app{ui};
    };

    enum class Source { Comma, Pair, Roster };

    // Hostile values written into the records of a keyed file; what the driver expects of it.
    // The record is drawn by the run's own generator, so that a run replays, and the expectation
    // is kept per record and field: a later value written into the same cell replaces the earlier.
    template <class R>
    std::optional<bool> mutateKeyed(const fs::path& file, const kf::FileDecl& decl, bool wrestler, std::mt19937& random)
    {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
            sqlite3_close(db);
            return std::nullopt;
        }
        std::vector<sqlite3_int64> positions;
        sqlite3_stmt* rows = nullptr;
        const std::string select = "SELECT _pos FROM \"" + decl.label + "\" ORDER BY _pos";
        if (sqlite3_prepare_v2(db, select.c_str(), -1, &rows, nullptr) == SQLITE_OK)
            while (sqlite3_step(rows) == SQLITE_ROW) positions.push_back(sqlite3_column_int64(rows, 0));
        sqlite3_finalize(rows);
        const kf::Layout& layout = kf::layoutOf<R>();
        std::map<std::pair<sqlite3_int64, std::string>, std::optional<bool>> cells;
        const int changes = positions.empty() ? 0 : 1 + fuzzing::Below(random, 3);
        for (int i = 0; i < changes; ++i) {
            const kf::Column& column = layout.columns[std::size_t(fuzzing::Below(random, int(layout.columns.size())))];
            const sqlite3_int64 position = positions[std::size_t(fuzzing::Below(random, int(positions.size())))];
            std::string value;
            std::optional<bool> refused;
            const std::size_t blob = packedSize(column.signature);
            if (blob && fuzzing::Below(random, 3) == 0) {
                const std::size_t length = fuzzing::Below(random, 2) ? blob : std::size_t(fuzzing::Below(random, 40));
                value = "randomblob(" + std::to_string(length) + ")";
                refused = length != blob;
            } else {
                const Hostile& h = hostiles[fuzzing::Below(random, int(std::size(hostiles)))];
                value = h.sql;
                refused = h.refusable(column.signature, column.name, wrestler);
            }
            const std::string sql = "UPDATE \"" + decl.label + "\" SET \"" + column.name + "\" = " + value +
                                    " WHERE _pos = " + std::to_string(position);
            char* error = nullptr;
            const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
            sqlite3_free(error);
            if (rc != SQLITE_OK || sqlite3_changes(db) == 0) continue;  // a unique key said no: nothing written
            cells[{position, column.name}] = refused;
        }
        std::optional<bool> refusable = false;
        for (const auto& [cell, refused] : cells) {
            if (refused && *refused) {
                refusable = true;
                break;
            }
            if (!refused) refusable = std::nullopt;
        }
        sqlite3_close(db);
        // Now and then damaged bytes past the header: the open or a read says so, or nothing
        // that matters was hit; the driver cannot tell which.
        if (fuzzing::Below(random, 8) == 0) {
            std::string bytes = bytesOf(file);
            for (int n = 1 + fuzzing::Below(random, 4); n > 0 && bytes.size() > 100; --n)
                bytes[100 + std::size_t(fuzzing::Below(random, int(bytes.size()) - 100))] = char(random());
            std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
            refusable = std::nullopt;
        }
        return refusable;
    }

    // A line too long for the text file's record: a file holding one is refused. Lines end at
    // a CR, an LF or both; a byte-order mark before the first is no character of it. A file that
    // is not all UTF-8 is read one character a byte (Windows-1252, unless a choice was made).
    static bool holdsLongLine(const std::string& bytes)
    {
        std::size_t start = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        const bool utf8 = text::isUtf8(bytes.substr(start));
        while (start < bytes.size()) {
            std::size_t end = bytes.find_first_of("\r\n", start);
            if (end == std::string::npos) end = bytes.size();
            const std::string line = bytes.substr(start, end - start);
            if ((utf8 ? text::length(line) : line.size()) > tf::MaxLineChars) return true;
            start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
        return false;
    }

    // What no stored text may hold, told from the characters themselves: a control (C0, DEL,
    // C1, bidirectional), a byte-order mark, or at either end a character that shows nothing.
    class StoredTexts {
    public:
        std::string fault;
        template <std::size_t N>
        void operator()(const char* name, kf::Str<N>& f) { check(name, f.view(), false); }
        template <std::size_t N>
        void operator()(const char* name, kf::Memo<N>& f) { check(name, f.str(), true); }
        template <std::size_t N, std::size_t... Dims>
        void operator()(const char* name, kf::Array<kf::Str<N>, Dims...>& a)
        {
            for (const kf::Str<N>& e : a) check(name, e.view(), false);
        }
        template <class T>
        void operator()(const char*, T&) {}
        void group(const char*) {}
        void endGroup() {}

    private:
        static bool control(char32_t c)
        {
            return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x61C || c == 0x200E || c == 0x200F ||
                   (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x2028 || c == 0x2029;
        }
        static bool lineBreak(char32_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029; }
        static bool showsNothing(char32_t c)
        {
            static const std::u32string none = U" \u00A0\u1680\u180E\u2000\u2001\u2002\u2003\u2004\u2005\u2006"
                                               U"\u2007\u2008\u2009\u200A\u200B\u200C\u200D\u202F\u205F\u2060"
                                               U"\u3000\uFEFF\u00AD\u034F\u115F\u1160\u2800\u3164\uFFA0";
            return none.find(c) != std::u32string::npos;
        }
        void check(const char* name, std::string_view s, bool memo)
        {
            std::u32string chars;
            for (std::size_t at = 0; at < s.size();) chars += text::next(s, at);
            for (char32_t c : chars) {
                if (c == 0xFEFF) fail(name, "a byte-order mark");
                if (control(c) && !(memo && (lineBreak(c) || c == '\t'))) fail(name, "a control character");
            }
            if (!memo && !chars.empty() && (showsNothing(chars.front()) || showsNothing(chars.back())))
                fail(name, "what shows nothing at an end");
        }
        void fail(const char* name, const char* what)
        {
            if (fault.empty()) fault = std::string(name) + " holds " + what;
        }
    };

    // What no imported record may hold, or blank. Only the comma-delimited import upper-cases
    // an abbreviation; a team/wrestler pair keeps the case its team form gave it.
    static std::string storedFault(records::TeamLayout t, bool upperCased)
    {
        StoredTexts texts;
        t.fields(texts);
        if (!texts.fault.empty()) return texts.fault;
        if (t.ABBRV.blank()) return "a team without an abbreviation";
        for (char c : t.ABBRV.view())
            if (upperCased && c >= 'a' && c <= 'z') return "an abbreviation in lower case";
        if (t.ENROLLMENT < 0) return "an enrollment below 0";
        return {};
    }
    static std::string storedFault(records::WrestlerLayout w, bool upperCased)
    {
        StoredTexts texts;
        w.fields(texts);
        if (!texts.fault.empty()) return texts.fault;
        if (w.NAME.blank()) return "a wrestler without a name";
        for (char c : w.TEAM.view())
            if (upperCased && c >= 'a' && c <= 'z') return "a team in lower case";
        if (w.SCORER > 1) return "a team scorer flag above 1";
        return {};
    }

    template <class R>
    static std::string unreadable(core::DataFile<R>& file, long& count, bool commaDelimited)
    {
        count = 0;
        if (file.open(kf::ReadOnly | kf::DenyNone) != kf::Ok || file.set() != kf::Ok) return "cannot be read";
        std::string fault;
        int e;
        while ((e = file.next()) == kf::Ok) {
            ++count;
            if (!fault.empty()) continue;
            if constexpr (std::is_base_of_v<records::WrestlerLayout, R>) {
                fault = storedFault(records::WrestlerLayout(file.rec), commaDelimited);
                if (fault.empty() && commaDelimited && file.rec.WEIGHT.blank())
                    fault = "a wrestler without a weight class";
            } else {
                fault = storedFault(file.rec, commaDelimited);
            }
        }
        if (e != kf::NoRecord) fault = "a read gave " + std::to_string(e);
        file.close();
        file.useCount = 0;
        return fault;
    }

    void run(Source source, long runs, const char* driver)
    {
        fuzzing::Figures figures;
        fuzzing::Watchdog watchdog(60);
        int shown = 0;
        auto report = [&](long number, const std::string& what) {
            if (++shown <= 10) ADD_FAILURE() << driver << " run " << number << ": " << what;
        };
        const fs::path folder = temp.path() / "fuzz";
        const fs::path seeds = exportFolder();
        for (long number = fuzzing::FirstRun(); number < fuzzing::FirstRun() + runs; ++number) {
            std::mt19937 random = fuzzing::Generator(number);
            fs::remove_all(folder);
            Station st(folder);
            std::ofstream(st.app.Imp_Team.name(), std::ios::binary) << preEntryTeams;
            std::ofstream(st.app.Imp_Wrs.name(), std::ios::binary) << preEntryWrestlers;

            std::optional<bool> refusable = false;
            fs::path chosen;
            const char* title = "Select Team File";
            if (source == Source::Comma) {
                title = "Select Text File";
                const std::string team = bytesOf(seeds / "club-tm.CSV"), wrestlers = bytesOf(seeds / "club-wr.CSV");
                const int which = fuzzing::Below(random, 3);
                const std::string t = which == 1 ? team : fuzzing::MutateBytes(team, random);
                const std::string w = which == 0 ? wrestlers : fuzzing::MutateBytes(wrestlers, random);
                std::ofstream(folder / "export/club-tm.csv", std::ios::binary) << t;
                std::ofstream(folder / "export/club-wr.csv", std::ios::binary) << w;
                if (holdsLongLine(t) || holdsLongLine(w)) refusable = true;
                chosen = folder / "export/club-wr.csv";
            } else {
                const std::string base = source == Source::Pair ? "club" : "St. Mary";
                fs::copy_file(seeds / (base + ".xTm"), folder / "export" / (base + ".xTm"));
                fs::copy_file(seeds / (base + ".xWr"), folder / "export" / (base + ".xWr"));
                const kf::FileDecl& teamDecl = source == Source::Pair ? records::PairTeamFile : records::RosterTeamFile;
                const kf::FileDecl& wrestlerDecl =
                    source == Source::Pair ? records::PairWrestlerFile : records::RosterWrestlerFile;
                const int which = fuzzing::Below(random, 3);
                std::optional<bool> t = false, w = false;
                if (which != 1)
                    t = mutateKeyed<records::TeamLayout>(folder / "export" / (base + ".xTm"), teamDecl, false, random);
                if (which != 0)
                    w = mutateKeyed<records::WrestlerLayout>(folder / "export" / (base + ".xWr"), wrestlerDecl, true,
                                                             random);
                refusable = (t && *t) || (w && *w) ? std::optional<bool>(true) : (!t || !w) ? std::nullopt : t;
                chosen = folder / "export" / (base + (fuzzing::Below(random, 2) ? ".xTm" : ".xWr"));
            }
            const bool replace = fuzzing::Below(random, 2) == 0;
            const std::string teamsBefore = bytesOf(st.app.Imp_Team.name());
            const std::string wrestlersBefore = bytesOf(st.app.Imp_Wrs.name());

            st.ui.window("Select Option").choose(replace ? "Replace Existing Data" : "Append to Existing File").press("Ok");
            st.ui.fileDialog(title).choose(chosen);
            // Where the bytes do not settle the encoding: the likeliest reading taken, or Cancel.
            st.ui.window("Choose the Character Set").press(fuzzing::Below(random, 4) == 0 ? "Cancel" : "Ok");
            st.ui.window("Importing Data ...");
            st.ui.message("N O T I C E").answer(ui::Ok, 1000);
            watchdog.start(driver, number);
            try {
                if (source == Source::Comma) entries::ImportCsvFiles(st.app);
                else entries::ImportKrvFiles(st.app);
            } catch (const ui::ScriptFailure& f) {
                ++figures.other;
                report(number, f.what());
            }
            watchdog.stop();
            ++figures.runs;

            std::smatch counted;
            bool success = false;
            long wrestlersAdded = 0, teamsAdded = 0;
            static const std::regex notice(R"(^ *(\d+) wrestlers added from .*\| *(\d+) teams added from )");
            for (const ui::ShownMessage& m : st.ui.messages())
                if (std::regex_search(m.box.text, counted, notice)) {
                    success = true;
                    wrestlersAdded = std::stol(counted[1]);
                    teamsAdded = std::stol(counted[2]);
                }
            if (!success) {
                ++figures.refused;
                if (bytesOf(st.app.Imp_Team.name()) != teamsBefore || bytesOf(st.app.Imp_Wrs.name()) != wrestlersBefore) {
                    ++figures.halfDone;
                    report(number, "a refused import changed the pre-entry files");
                }
                continue;
            }
            ++figures.accepted;
            long teams = 0, wrestlers = 0;
            const std::string teamFault = unreadable(st.app.Imp_Team, teams, source == Source::Comma);
            const std::string wrestlerFault = unreadable(st.app.Imp_Wrs, wrestlers, source == Source::Comma);
            if ((refusable && *refusable) || !teamFault.empty() || !wrestlerFault.empty()) {
                ++figures.successOnRefused;
                report(number, "success notice on a file that had to be refused: " + teamFault + " " + wrestlerFault);
            }
            const long teamsKept = replace ? 0 : 2, wrestlersKept = replace ? 0 : 2;
            if (teams != teamsKept + teamsAdded || wrestlers != wrestlersKept + wrestlersAdded) {
                ++figures.other;
                report(number, "the notice counts " + std::to_string(teamsAdded) + " teams and " +
                                   std::to_string(wrestlersAdded) + " wrestlers; the files hold " +
                                   std::to_string(teams) + " and " + std::to_string(wrestlers));
            }
        }
        figures.print(driver);
        EXPECT_EQ(figures.successOnRefused, 0);
        EXPECT_EQ(figures.halfDone, 0);
        EXPECT_EQ(figures.other, 0);
        EXPECT_GT(figures.accepted, 0) << "mutations this hostile refuse everything: nothing past the reader is reached";
        EXPECT_GT(figures.refused, 0);
    }

    std::string preEntryTeams, preEntryWrestlers;
};

TEST_F(ImportFuzz, CommaDelimitedPairs) { run(Source::Comma, fuzzing::Runs(300), "comma-delimited pair"); }
TEST_F(ImportFuzz, TeamWrestlerPairsOfTheExports) { run(Source::Pair, fuzzing::Runs(200), "team/wrestler pair"); }
TEST_F(ImportFuzz, PairsOfTheRosterProgram) { run(Source::Roster, fuzzing::Runs(200), "roster program's pair"); }

}  // namespace
