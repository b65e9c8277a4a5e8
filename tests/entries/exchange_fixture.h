// A built open tournament with teams and wrestlers that use every field, beside the pre-entry
// files, with helpers to read files back byte for byte and to list what a folder holds.
#pragma once

#include "preentry_fixture.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

class ExchangeTest : public PreEntryTest {
protected:
    // A tournament team with every field set, its comment and a score.
    void addFullTeam(const std::string& abbreviation, const std::string& name)
    {
        core::FileUse team(app, app.Team);
        app.Team.clearBuffer();
        records::TeamLayout& t = app.Team.rec;
        t.NAME = name;
        t.ABBRV = abbreviation;
        t.CITY = "Dover";
        t.STATE = "DE";
        t.NICKNAME = "Hornets";
        t.COLORS = "green, gold";
        t.PRINCIPAL = "Ms. Ward";
        t.SUPERINTENDENT = "Dr. O\"Hara";
        t.ENROLLMENT = 812;
        t.HEADCOACH = "Coach " + abbreviation;
        t.ASSTCOACH(1) = "First Assistant";
        t.ASSTCOACH(2) = "Second Assistant";
        t.TEAMPICFILENAME = abbreviation + ".jpg";
        t.COACHPICFILENAME = "coach.jpg";
        t.SCORE.set(101.5);
        t.DEDUCTPTS.set(2);
        t.ADJUSTPTS.set(-1.25);
        t.TMWARNING = 1;
        t.HASNONSCORER = 1;
        t.PLACEWINNERS(1) = 2;
        t.COMMENT = "Bus leaves at 6.\nBring both singlets, \"home\" and away.";
        ASSERT_EQ(app.Team.add(), kf::Ok);
    }

    // The records of a file in record order.
    template <class R>
    std::vector<R> recordsOf(core::DataFile<R>& file)
    {
        core::FileUse use(app, file);
        std::vector<R> out;
        EXPECT_EQ(file.set(), kf::Ok);
        while (file.next() == kf::Ok) out.push_back(file.rec);
        return out;
    }

    static std::string bytesOf(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // The names in a folder, sorted, "a b c".
    static std::string namesIn(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string out;
        for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
        return out;
    }

    // The texts of the message boxes shown, in order.
    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> out;
        for (const ui::ShownMessage& m : ui.messages()) out.push_back(m.box.text);
        return out;
    }

    // One import answered with Replace; the texts of the messages it showed (`notices` of them
    // answered: none for an import the user cancels).
    std::vector<std::string> import(void (*procedure)(core::App&), const char* title, const std::filesystem::path& chosen,
                                    int notices = 1)
    {
        const std::size_t before = ui.messages().size();
        ui.window("Select Option").choose("Replace Existing Data").press("Ok");
        ui.fileDialog(title).choose(chosen);
        if (notices > 0) ui.window("Importing Data ...");
        for (int i = 0; i < notices; ++i) ui.message("N O T I C E").answer(ui::Ok);
        procedure(app);
        EXPECT_EQ(ui.leftovers(), "");
        std::vector<std::string> texts;
        for (std::size_t i = before; i < ui.messages().size(); ++i) texts.push_back(ui.messages()[i].box.text);
        return texts;
    }

    std::filesystem::path exportFolder() const { return app.ProgramFolder / "export"; }
};

}  // namespace testing_support
