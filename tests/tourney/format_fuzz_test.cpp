// Fuzzing the custom format import past the file: every run writes a sound custom format file
// (a keyed file of the right layout, so the open never refuses it as damaged) holding a format
// of the delivered catalogue with hostile contents: sizes, sessions and their match ranges,
// winner and loser tables pointing out of range, at places, at earlier matches and into loops,
// advancement, places, linked matches, the drawing's lines, columns, connectors and cells, page
// breaks, names. The import either refuses it, leaving no catalogue behind, or adds it; a
// format it adds then builds a tournament through New Tourney, every weight class on it, and
// prints every class's bracket sheet. No run may crash or hang, and a refused format is never
// met with "Record Added".
//
// A short run is part of the suite; tools/fuzz.sh runs it long (KRV_FUZZ_RUNS).
#include "fuzz_runs.h"
#include "temp_folder.h"

#include "core/app/open_data_file.h"
#include "core/formats/validate_format.h"
#include "formats/catalogue.h"
#include "printing/brackets/print_brackets.h"
#include "text/utf8.h"
#include "tourney/formats_admin/import_custom_format.h"
#include "tourney/new_tourney/new_tourney.h"
#include "ui/scripted_runtime.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

int pick(std::mt19937& random, std::initializer_list<int> values)
{
    return *(values.begin() + fuzzing::Below(random, int(values.size())));
}

// The last match the format's sessions name (at least 1).
int lastMatch(const records::FormatLayout& f)
{
    int last = 1;
    for (int s = 1; s <= 32; ++s) last = std::max<int>(last, f.STARTSTOP(s, 2));
    return std::min(last, 255);
}

// One hostile change to the format's contents.
void mutate(records::FormatLayout& f, std::mt19937& random)
{
    const int matches = lastMatch(f);
    const int m = 1 + fuzzing::Below(random, std::min(matches + 2, 255));
    const int line = 1 + fuzzing::Below(random, 255);
    auto anyByte = [&] { return kf::Byte(random()); };
    auto target = [&] {
        return kf::Byte(pick(random, {0, m, std::max(1, m - 1), m + 1, matches, matches + 1, 250, 251, 252, 253, 254,
                                     255, int(random() % 256)}));
    };
    auto side = [&] { return kf::Byte(pick(random, {0, 1, 2, 3, 255})); };
    switch (fuzzing::Below(random, 20)) {
    case 0: f.SIZE = kf::Byte(pick(random, {0, 1, 2, 3, 5, 64, 128, 255, int(random() % 256)})); break;
    case 1: f.SESSIONS = kf::Byte(pick(random, {0, 1, 31, 32, 33, 255, int(random() % 256)})); break;
    case 2:
    case 3: {
        const int s = 1 + fuzzing::Below(random, 32);
        f.STARTSTOP(s, 1 + fuzzing::Below(random, 2)) =
            kf::Short(pick(random, {-32768, -1, 0, 1, m, matches, 254, 255, 256, 32767, int(random() % 300)}));
        break;
    }
    case 4:
    case 5: f.WA(m, 1) = target(); if (fuzzing::Below(random, 2)) f.WA(m, 2) = side(); break;
    case 6:
    case 7: f.LA(m, 1) = target(); if (fuzzing::Below(random, 2)) f.LA(m, 2) = side(); break;
    case 8: {  // two matches feeding each other
        const int other = 1 + fuzzing::Below(random, matches);
        f.WA(m, 1) = kf::Byte(other);
        f.WA(other, 1) = kf::Byte(m);
        break;
    }
    case 9: f.AD(m) = kf::Byte(pick(random, {0, 1, 2, 3, 255})); break;
    case 10: f.AUTO(m) = target(); break;
    case 11: f.PLACE(m, 1 + fuzzing::Below(random, 2)) = kf::Byte(pick(random, {0, 1, 2, 7, 8, 9, 16, 255})); break;
    case 12: f.SPACE(line) = kf::Short(pick(random, {-1, 0, 1, 0x7FFF, -32768, int(random() % 65536) - 32768})); break;
    case 13:
    case 14: {
        const int column = 1 + fuzzing::Below(random, 15);
        if (fuzzing::Below(random, 2)) f.POSN(line, column, 1) = anyByte();
        else f.POSN(line, column, 2) = side();
        break;
    }
    case 15: f.FORCEBYE(1 + fuzzing::Below(random, 64)) = kf::Byte(pick(random, {0, 1, 2, 64, 65, 255})); break;
    case 16: f.LINES = kf::Short(pick(random, {-32768, -1, 0, 1, 2, 254, 255, 256, 32767, int(random() % 300)})); break;
    case 17: f.PAGEBRK(1 + fuzzing::Below(random, 8)) = kf::Byte(pick(random, {0, 1, 254, 255, int(random() % 256)}));
        break;
    case 18:
        if (fuzzing::Below(random, 2)) f.MAXWIDE = kf::Byte(pick(random, {0, 1, 14, 15, 16, 255}));
        else f.MAINCOL = kf::Byte(pick(random, {0, 1, 15, 16, 255}));
        break;
    default: {
        // Names that hold a control or nothing that shows are refused; blanks around one go.
        static const std::string names[] = {"00:Zero", "99:Huge", "4:Short", "xx:Letters", ":", "04", "255:Big",
                                            "64:Round Robin", "04:Round", "08:Tab\tin it", std::string("08:A\0B", 6),
                                            "08:Line\nBreak", "08:\xE2\x80\xAE" "desrever", "\xC2\xA0",
                                            "\xE2\x80\x8B\xEF\xBB\xBF", " 08:Padded\xE3\x80\x80", "04:\xC2\xAD",
                                            "04:\xE3\x85\xA4\xE2\xA0\x80", "08:Pool\xE2\x80\xA8"};
        f.NAME = names[fuzzing::Below(random, int(std::size(names)))];
        break;
    }
    }
}

// Whether a name can be stored: no control character (C0, DEL, C1, the line and paragraph
// separators, the bidirectional controls) and something that shows, besides its size prefix
// ("04:"), the blanks, no-break and zero-width spaces, soft hyphens, Hangul fillers, Braille
// blanks and byte-order marks.
bool namedAsStored(const std::string& name)
{
    static const std::u32string controls =
        U"\u061C\u200E\u200F\u2028\u2029\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069";
    static const std::u32string invisible = U" \u00A0\u00AD\u200B\u2800\u3000\u3164\uFEFF";
    std::u32string shown;
    for (std::size_t at = 0; at < name.size();) {
        const char32_t c = text::next(name, at);
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || controls.find(c) != std::u32string::npos) return false;
        if (invisible.find(c) == std::u32string::npos) shown += c;
    }
    const bool sizeAlone = shown.size() == 3 && shown[0] >= '0' && shown[0] <= '9' && shown[1] >= '0' &&
                           shown[1] <= '9' && shown[2] == ':';
    return !shown.empty() && !sizeAlone;
}

class FormatFuzz : public InTempFolder {
protected:
    struct Station {
        explicit Station(const fs::path& folder)
        {
            core::InitGlobalData(app);
            app.ProgramFolder = folder;
            fs::create_directories(app.dataFolder());
            core::SetSharedFileNames(app);
            app.DataVersion = 33;
        }
        ui::ScriptedRuntime ui;
        core::App app{ui};
    };

    // New Tourney with every class on the catalogue's one format, then every class's sheet.
    // True when the tournament was built.
    static bool buildAndPrint(Station& st)
    {
        st.ui.window("Creating Tourney ...");
        st.ui.window(tourney::NewTourneyCaption).type("Name:", "Fuzz Open").type("Date:", "March 2").press("Ok");
        st.ui.window("Tournament Verification ...").press("Verified");
        tourney::NewTourney(st.app);
        if (st.app.OpenTourneyPointer == 0) return false;
        st.ui.window("Setting up Bracket");
        st.ui.window("Printing Report").tickUntilClosed();
        core::FileUse weights(st.app, st.app.Weights);
        if (st.app.Weights.set() != kf::Ok || st.app.Weights.next() != kf::Ok) return true;
        st.app.PrintAllWeights = 1;
        st.app.BracketDisplayMode = 0;
        printing::PrintBrackets(st.app, 1);
        return true;
    }
};

TEST_F(FormatFuzz, HostileContentsOfSoundCustomFormatFiles)
{
    const formats::BuiltCatalogue catalogue = formats::BuildCatalogueFile(KRV_CATALOGUE_SOURCE);
    ASSERT_TRUE(catalogue.errors.empty());
    const long runs = fuzzing::Runs(60);
    fuzzing::Figures figures;
    long built = 0, printed = 0;
    fuzzing::Watchdog watchdog(120);
    int shown = 0;
    auto report = [&](long number, const std::string& what) {
        if (++shown <= 10) ADD_FAILURE() << "run " << number << ": " << what;
    };
    const fs::path folder = temp.path() / "fuzz";
    for (long number = fuzzing::FirstRun(); number < fuzzing::FirstRun() + runs; ++number) {
        std::mt19937 random = fuzzing::Generator(number);
        fs::remove_all(folder);
        Station st(folder);
        records::FormatLayout format =
            catalogue.formats[std::size_t(fuzzing::Below(random, int(catalogue.formats.size())))];
        format.NAME = format.NAME.str().substr(0, 3) + "Fuzzed";
        // Some runs keep the format whole or change it once, so what follows an accepted import
        // is reached often.
        const int changes = fuzzing::Below(random, 10) < 2 ? 0 : 1 + fuzzing::Below(random, 4);
        for (int i = 0; i < changes; ++i) mutate(format, random);
        const bool sound = core::ValidateFormat(format).empty() && namedAsStored(format.NAME.str());
        const fs::path file = folder / "fuzzed.CUS";
        ASSERT_EQ(formats::WriteCustomFormat(st.app.session, format, file), kf::Ok);

        st.ui.fileDialog("Select Custom File").choose(file);
        st.ui.message("Error!").answer(ui::Ok, 1000);
        st.ui.message("Record Added").answer(ui::Ok);
        st.ui.message("N O T I C E").answer(ui::Ok, 1000);
        st.ui.message("Notice!").answer(ui::Ok, 1000);
        watchdog.start("custom format", number);
        try {
            tourney::ImportCustomFormat(st.app);
            const bool added = !st.ui.messages().empty() && st.ui.messages().back().box.caption == "Record Added";
            ++figures.runs;
            if (!added) {
                ++figures.refused;
                if (kf::Session::exists(st.app.Formats.name())) {
                    ++figures.halfDone;
                    report(number, "a refused format left a catalogue behind");
                }
            } else {
                ++figures.accepted;
                if (!sound) {
                    ++figures.successOnRefused;
                    report(number, "Record Added for a format that is not sound");
                }
                if (buildAndPrint(st)) ++built;
                if (!st.ui.printed().empty()) ++printed;
            }
        } catch (const ui::ScriptFailure& f) {
            ++figures.other;
            report(number, f.what());
        }
        watchdog.stop();
    }
    figures.print("custom format");
    std::printf("FUZZ custom format: %ld accepted formats built a tournament, %ld printed their sheets\n", built, printed);
    EXPECT_EQ(figures.successOnRefused, 0);
    EXPECT_EQ(figures.halfDone, 0);
    EXPECT_EQ(figures.other, 0);
    EXPECT_GT(figures.accepted, 0);
    EXPECT_GT(figures.refused, 0);
}

}  // namespace
