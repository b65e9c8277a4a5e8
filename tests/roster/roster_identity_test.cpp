// The roster program's splash and About window: the same block of lines, none of them placed
// under an icon, pointing to the manual the program ships rather than to a menu it lacks.
#include "roster_fixture.h"

#include "roster/frame/roster_identity_windows.h"

using namespace testing_support;

namespace {

// The texts of a window's prompts, and those that stand level with an icon, in the room
// between the two icons.
struct IdentityShown {
    std::vector<std::string> lines;
    std::vector<std::string> besideTheIcons;
};

IdentityShown identityShown(const ui::WindowModel& m)
{
    IdentityShown shown;
    for (const ui::ControlState& c : m.controls) {
        if (c.kind != ui::ControlKind::Prompt) continue;
        shown.lines.push_back(c.text);
        for (const ui::ControlState& icon : m.controls) {
            if (icon.kind != ui::ControlKind::Image || !c.place || !icon.place) continue;
            if (c.place->y < icon.place->y + icon.place->height && c.place->y + c.place->height > icon.place->y) {
                shown.besideTheIcons.push_back(c.text);
                break;
            }
        }
    }
    return shown;
}

class RosterIdentity : public RosterTest {};

}  // namespace

TEST_F(RosterIdentity, TheSplashAndTheAboutBoxNameTheProgramsOwnManual)
{
    ui.window("Korvath").click(ui::Key::MouseLeft);
    ui.window("About").press("&Close");
    roster::RosterAppSplash(s);
    roster::RosterAppAbout(s);

    for (const char* caption : {"Korvath", "About"}) {
        SCOPED_TRACE(caption);
        const IdentityShown shown = identityShown(ui.seen(caption));
        auto shows = [&shown](const std::string& part) {
            for (const std::string& l : shown.lines)
                if (l.find(part) != std::string::npos) return true;
            return false;
        };
        EXPECT_TRUE(shows(roster::RosterProduct));
        EXPECT_TRUE(shows("Roster entry for the teams' coaches"));
        EXPECT_TRUE(shows("docs/roster.html"));
        EXPECT_FALSE(shows("OnLine")) << "the roster program has no OnLine menu";
        // Only the year and the product's name, short enough for the room between the icons.
        EXPECT_EQ(shown.besideTheIcons, (std::vector<std::string>{"2024", roster::RosterProduct}));
    }
    EXPECT_EQ(ui.leftovers(), "");
}
