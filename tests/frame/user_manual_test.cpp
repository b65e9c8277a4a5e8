// The user's manual names every command of both programs' menus by its path ("Print > Results >
// Match Results > By Team"), so a command that is added, moved or renamed is described there too.
#include "frame/frame_menu.h"
#include "roster/frame/roster_frame_menu.h"
#include "ui/window_model.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

// The manual's text as a reader sees it: no tags, the entities it uses decoded, blanks joined.
std::string manualText()
{
    std::ifstream in(KRV_MANUAL);
    std::stringstream html;
    html << in.rdbuf();
    std::string text = std::regex_replace(html.str(), std::regex("<[^>]*>"), "");
    for (auto [entity, character] : {std::pair{"&gt;", ">"}, {"&lt;", "<"}, {"&nbsp;", " "}, {"&amp;", "&"}})
        text = std::regex_replace(text, std::regex(entity), character);
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// An item's path from the menu bar, as the manual writes it.
template <class Entry, class Find>
std::string pathOf(const Entry& item, Find find, std::string name)
{
    std::string path = name;
    for (const Entry* e = &item; e->parent != 0;) {
        e = find(e->parent);
        if (e->parent == 0) path = ui::withoutAccelerator(e->label) + " > " + path;
    }
    return path;
}

TEST(UserManual, NamesEveryCommandOfTheTournamentProgramsMenus)
{
    const std::string manual = manualText();
    ASSERT_GT(manual.size(), 1000u) << KRV_MANUAL;
    EXPECT_EQ(manual.find("is not available in this version"), std::string::npos);
    int items = 0;
    for (const krv7::FrameMenuEntry& e : krv7::FrameMenu()) {
        if (e.isMenu) continue;
        ++items;
        const std::string path = pathOf(e, krv7::FindFrameMenuEntry, krv7::FrameMenuItemName(e.id));
        EXPECT_NE(manual.find(path), std::string::npos) << path;
    }
    EXPECT_GT(items, 60);
}

TEST(UserManual, NamesEveryCommandOfTheRosterProgramsMenus)
{
    const std::string manual = manualText();
    int items = 0;
    for (const roster::RosterMenuEntry& e : roster::RosterFrameMenu()) {
        if (e.isMenu) continue;
        ++items;
        const std::string path = pathOf(e, roster::FindRosterMenuEntry, roster::RosterMenuItemName(e.id));
        EXPECT_NE(manual.find(path), std::string::npos) << path;
    }
    EXPECT_GT(items, 8);
}

}  // namespace
