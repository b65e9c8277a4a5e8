// A measurement of the comma-delimited import on rosters as coaches' spreadsheets save them: real
// names of many origins (Spanish, Portuguese, German, French, Polish, Turkish, Nordic,
// Vietnamese, Irish; hyphens and typed apostrophes), each roster saved in every encoding that
// can write all of its names (Windows-1252, Mac OS Roman, Windows-1254, Windows-1258, UTF-8 with
// and without a byte-order mark), with CR, LF or CRLF line ends and the last line with or
// without its end. A director who is asked chooses the reading the roster was written in.
// Every roster must be stored as written: none stored wrong, none refused. ctest imports every
// 24th roster; KRV_NAME_ROSTERS=all imports every one and prints the figures.
#include "temp_folder.h"

#include "core/app/app.h"
#include "entries/exchange/imports.h"
#include "text/utf8.h"
#include "ui/scripted_runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// clang-format off
const std::vector<std::string> kNames = {
    // Spanish
    "José Hernández", "María Núñez", "Luis Martínez", "Ana Rodríguez", "Pedro Ramírez", "Diego Martín",
    "Joaquín Peña", "Óscar Muñoz", "Ángel Ibáñez", "Iñigo Gómez", "Martínez", "Rodríguez", "Ramírez",
    "Joaquín Smith", "Óscar Lee", "Ángel Cruz",
    // Portuguese
    "João Conceição", "Luís Gonçalves", "Tomás Guimarães", "André Magalhães", "Antônio Simões", "Fátima Leitão",
    // German
    "Jürgen Müller", "Uwe Schröder", "Jörg Weiß", "Günter Köhler", "Lukas Brückner",
    // French
    "François Lefèvre", "Hélène Dubois", "Marc L’Écuyer", "Benoît Côté", "Chloé Noël", "Jean-Émile Roy",
    "Gaël Lemaître",
    // Polish
    "Łukasz Wójcik", "Paweł Zieliński", "Michał Kowalski", "Józef Wiśniewski", "Kuba Wójtowicz",
    // Turkish
    "Çağrı Yılmaz", "Rıza Demir", "Şükrü Öztürk", "İsmail Aydın", "Gül Çelik", "Emre Yıldız",
    // Nordic
    "Søren Kjær", "Åsa Ågren", "Björn Lindström", "Sigurður Þórsson", "Jökull Guðmundsson", "Mikko Hämäläinen",
    // Vietnamese
    "Nguyễn Văn An", "Trần Thị Hương", "Đặng Minh", "Phạm Quốc Bảo", "Lê Văn Tâm", "Võ Thành",
    // Irish, and typed apostrophes and hyphens
    "Björn Berg", "Dan O’Brien", "Seán O’Brien", "Siobhán Ó Súilleabháin", "Tony D’Angelo", "Pat O'Neil", "Mary-Kate Byrne", "Ciarán Ó Dónaill",
};
const std::vector<std::string> kTeams = {
    "St. Mary’s", "Lee’s Summit", "Saint Joseph’s", "Café Central", "Peña Blanca", "Müller Hall", "Øresund",
    "Centerville",
};
const std::vector<std::string> kPlainNames = {"Al Smith", "Bo Jones", "Cy Brown", "Dan Miller"};
// clang-format on

// An encoding a spreadsheet saves in, and the choice that reads it where the director is asked.
struct Saving {
    const char* name;
    std::optional<text::Fallback> fallback;  // none: UTF-8
    bool byteOrderMark;
};
const Saving kSavings[] = {
    {"UTF-8", std::nullopt, false},
    {"UTF-8 with a byte-order mark", std::nullopt, true},
    {"Windows-1252", text::Fallback::Windows1252, false},
    {"Mac OS Roman", text::Fallback::MacRoman, false},
    {"Windows-1254", text::Fallback::Windows1254, false},
    {"Windows-1258", text::Fallback::Windows1258, false},
};

// What "Choose the Character Set" calls each reading.
std::string choiceOf(text::Fallback f)
{
    switch (f) {
    case text::Fallback::MacRoman: return "Mac OS Roman (Western, Mac)";
    case text::Fallback::Windows1254: return "Windows-1254 (Turkish, Windows)";
    case text::Fallback::Windows1258: return "Windows-1258 (Vietnamese, Windows)";
    case text::Fallback::Utf8: return "UTF-8 (any computer)";
    case text::Fallback::Windows1252: break;
    }
    return "Windows-1252 (Western, Windows)";
}

// UTF-8 text saved in a single-byte encoding, as a spreadsheet saves it: one byte a character,
// or, in Windows-1258, a letter and a tone mark; none when a character has no bytes there.
class Encoder {
public:
    explicit Encoder(text::Fallback f) : fallback_(f)
    {
        for (int b = 0; b < 256; ++b) bytes_.emplace(text::fromFallback(std::string(1, char(b)), f), std::string(1, char(b)));
        if (f != text::Fallback::Windows1258) return;
        for (int b = 0x41; b < 256; ++b)
            for (const char mark : {'\xCC', '\xEC', '\xDE', '\xD2', '\xF2'}) {
                const std::string two{char(b), mark};
                bytes_.emplace(text::fromFallback(two, f), two);
            }
    }
    std::optional<std::string> operator()(const std::string& utf8) const
    {
        std::string out;
        for (std::size_t at = 0; at < utf8.size();) {
            const std::size_t start = at;
            text::next(utf8, at);
            const auto found = bytes_.find(utf8.substr(start, at - start));
            if (found == bytes_.end()) return std::nullopt;
            out += found->second;
        }
        return out;
    }

private:
    text::Fallback fallback_;
    std::map<std::string, std::string> bytes_;
};

struct Roster {
    std::string team;
    std::vector<std::string> wrestlers;
};

// For each name a roster where it is the one name that is not plain English, under a plain team
// name and under another team; each team with plain names; and one roster per origin holding
// all its names.
std::vector<Roster> rosters()
{
    std::vector<Roster> out;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        for (const std::string& team : {kTeams[i % kTeams.size()], kTeams.back()}) {
            Roster r{team, kPlainNames};
            r.wrestlers.insert(r.wrestlers.begin() + long(i % 4), kNames[i]);
            out.push_back(r);
        }
    for (const std::string& team : kTeams) out.push_back({team, kPlainNames});
    for (std::size_t start = 0; start < kNames.size(); start += 6) {
        Roster r{kTeams[(start / 6) % kTeams.size()], {}};
        for (std::size_t i = start; i < start + 6 && i < kNames.size(); ++i) r.wrestlers.push_back(kNames[i]);
        out.push_back(r);
    }
    return out;
}

struct Figures {
    long pairs = 0, right = 0, asked = 0, wrong = 0, refused = 0, notOffered = 0;
};

class ImportedNamesMeasure : public ::testing::Test {
protected:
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

    // "team|name|name..." as the pre-entry files hold it after the import.
    static std::string stored(core::App& app)
    {
        std::string out;
        for (auto* file : {&app.Imp_Team}) {
            if (file->open(kf::ReadOnly | kf::DenyNone) != kf::Ok || file->set() != kf::Ok) return "unreadable";
            while (file->next() == kf::Ok) out += file->rec.NAME.str();
            file->close();
            file->useCount = 0;
        }
        if (app.Imp_Wrs.open(kf::ReadOnly | kf::DenyNone) != kf::Ok || app.Imp_Wrs.set() != kf::Ok) return "unreadable";
        while (app.Imp_Wrs.next() == kf::Ok) out += "|" + app.Imp_Wrs.rec.NAME.str();
        app.Imp_Wrs.close();
        app.Imp_Wrs.useCount = 0;
        return out;
    }
};

TEST_F(ImportedNamesMeasure, RealNamesSavedAsSpreadsheetsSaveThemAreStoredAsWritten)
{
    const char* every = std::getenv("KRV_NAME_ROSTERS");
    const long step = every && std::string(every) == "all" ? 1 : 24;
    testing_support::TempFolder temp;
    const fs::path folder = temp.path() / "station";
    Figures figures;
    std::map<std::string, Figures> bySaving;
    long number = 0;
    int shown = 0;
    for (const Roster& roster : rosters())
        for (const Saving& saving : kSavings)
            for (const char* end : {"\r", "\n", "\r\n"})
                for (const bool lastEnded : {true, false}) {
                    std::string teamText = roster.team + ",CEN", wrestlerText;
                    for (const std::string& w : roster.wrestlers) wrestlerText += "103," + w + ",CEN,Sr,,1,2" + end;
                    teamText += lastEnded ? end : "";
                    if (!lastEnded) wrestlerText.resize(wrestlerText.size() - std::string(end).size());
                    std::optional<std::string> team = teamText, wrestlers = wrestlerText;
                    if (saving.fallback) {
                        const Encoder encode(*saving.fallback);
                        team = encode(teamText);
                        wrestlers = encode(wrestlerText);
                        if (!team || !wrestlers) continue;  // the encoding cannot write these names
                    }
                    if (number++ % step != 0) continue;
                    if (saving.byteOrderMark) *team = "\xEF\xBB\xBF" + *team, *wrestlers = "\xEF\xBB\xBF" + *wrestlers;
                    // The reading that gives the names as written: the first of them that does,
                    // as the window offers each text once.
                    std::optional<text::Fallback> reading;
                    if (saving.fallback)
                        for (const text::Fallback f : text::AllFallbacks)
                            if (!reading && text::fromFallback(*team + *wrestlers, f) == teamText + wrestlerText) reading = f;

                    fs::remove_all(folder);
                    Station st(folder);
                    std::ofstream(folder / "export/club-tm.csv", std::ios::binary) << *team;
                    std::ofstream(folder / "export/club-wr.csv", std::ios::binary) << *wrestlers;
                    if (reading) st.ui.window("Choose the Character Set").choose(choiceOf(*reading)).press("Ok");
                    else st.ui.window("Choose the Character Set").press("Cancel");
                    st.ui.fileDialog("Select Text File").choose(folder / "export/club-tm.csv");
                    st.ui.window("Importing Data ...");
                    st.ui.message("N O T I C E").answer(ui::Ok);
                    Figures& f = bySaving[saving.name];
                    ++figures.pairs, ++f.pairs;
                    const std::string what = std::string(saving.name) + ", " + roster.wrestlers.front() + "...";
                    bool offered = true;
                    try {
                        entries::ImportCsvFiles(st.app);
                    } catch (const ui::ScriptFailure& failure) {
                        offered = false;
                        ++figures.notOffered, ++f.notOffered;
                        if (++shown <= 10) ADD_FAILURE() << what << ": " << failure.what();
                    }
                    const bool asked = std::count(st.ui.opened().begin(), st.ui.opened().end(), "Choose the Character Set") > 0;
                    if (asked) ++figures.asked, ++f.asked;
                    const bool added = !st.ui.messages().empty() &&
                                       st.ui.messages().back().box.text.find("wrestlers added from") != std::string::npos;
                    if (!offered) continue;
                    if (!added) {
                        ++figures.refused, ++f.refused;
                        if (++shown <= 10)
                            ADD_FAILURE() << what << " refused: "
                                          << (st.ui.messages().empty() ? "cancelled" : st.ui.messages().back().box.text);
                        continue;
                    }
                    std::string expected = roster.team;
                    for (const std::string& w : roster.wrestlers) expected += "|" + w;
                    if (stored(st.app) == expected) {
                        ++figures.right, ++f.right;
                    } else {
                        ++figures.wrong, ++f.wrong;
                        if (++shown <= 10) ADD_FAILURE() << what << " stored as " << stored(st.app);
                    }
                }
    auto print = [](const std::string& name, const Figures& f) {
        std::printf("NAMES %s: %ld pairs, %ld stored right (%ld after the director chose), %ld stored wrong, %ld "
                    "refused, %ld without the right reading offered\n",
                    name.c_str(), f.pairs, f.right, f.asked, f.wrong, f.refused, f.notOffered);
    };
    for (const auto& [name, f] : bySaving) print(name, f);
    print("all", figures);
    EXPECT_EQ(figures.wrong, 0);
    EXPECT_EQ(figures.refused, 0);
    EXPECT_EQ(figures.notOffered, 0);
    EXPECT_EQ(figures.right, figures.pairs);
}

}  // namespace
