// Reading krv7-script scripts: every kind of line, the settings, and the lines that cannot be
// read, each reported with its number before anything runs.
#include "script_language.h"

#include "ui/datetime_picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace krv7script;
using testing::ElementsAre;
using testing::HasSubstr;

// The 49 steps are not compared one by one. A kind of line that is refused shows up in the error
// list, and one that is dropped shows up in the count.
TEST(ScriptLanguage, ReadsEveryKindOfLineAndPassesOverCommentsAndBlankLines)
{
    // The text mixes line forms on purpose: a byte-order mark before the first #, CR LF after the
    // menu line where the others end in LF, and no line end after the last line.
    const Script s = ReadScript("\xEF\xBB\xBF# a byte-order mark, then a comment\n"
                                "clock 2024-03-02 08:30\n"
                                "seed 7\n"
                                "\n"
                                "menu \"File > New Tourney\"\r\n"
                                "window \"New Tourney ...\"\n"
                                "  type \"Name:\" \"Say \\\"hi\\\" \\\\ there\"\n"
                                "  choose \"Jr High (19)\"\n"
                                "  choose \"Tourney format\" Team\n"
                                "  check Box\n"
                                "  uncheck Box\n"
                                "  press Ok\n"
                                "  focus #3\n"
                                "  select #101 2\n"
                                "  double-click #101 2\n"
                                "  right-click #101\n"
                                "  right-click #101 3\n"
                                "  click\n"
                                "  click right\n"
                                "  key Ctrl+PgDn\n"
                                "  key #101 f3\n"
                                "  char #101 é\n"
                                "  scroll #101 pgdn\n"
                                "  drag #101 50\n"
                                "  choose-item Weight 103\n"
                                "  tab \"Contact &Info\"\n"
                                "  close\n"
                                "  tick\n"
                                "  tick 3\n"
                                "  wait 250\n"
                                "  tick-until-closed\n"
                                "  resize 400 300\n"
                                "  lines #101 20\n"
                                "  popup 2\n"
                                "  popup \"Delete\"\n"
                                "  dismiss-popup\n"
                                "  expect caption \"New Tourney ...\"\n"
                                "  expect field \"Name:\" \"x\"\n"
                                "  expect row \"103 | 04:WB 3rd\"\n"
                                "  expect message \"N O T I C E\" \"text\"\n"
                                "  expect file data/misc.TPS\n"
                                "  expect no-file data/wt002.TPS\n"
                                "  expect line export/out.txt \"a line\"\n"
                                "  expect printed \"Spring Open\"\n"
                                "message \"N O T I C E\" ok\n"
                                "file \"Select Text File\" export/out.txt\n"
                                "file \"Select Text File\" cancel\n"
                                "folder \"Location of Backup Data\" backup\n"
                                "folder \"Location of Backup Data\" cancel\n"
                                "printer \"Office Laser\" 2\n"
                                "printer cancel\n"
                                "frame\n"
                                "  menu \"File > Exit\"");
    EXPECT_THAT(s.errors, ElementsAre());
    // The text has 53 lines. The comment, clock, seed and blank lines give no step, which leaves
    // 49, so window, frame and expect lines count as steps too.
    EXPECT_EQ(s.steps.size(), 49u);
    EXPECT_EQ(s.day, ui::dayNumber(2024, 3, 2));
    EXPECT_EQ(s.time, ui::timeOfDay(8, 30));
    EXPECT_EQ(s.seed, 7u);
    EXPECT_EQ(s.steps.front().line, 5);
    EXPECT_EQ(s.steps.front().source, "menu \"File > New Tourney\"");
    EXPECT_EQ(s.steps.back().line, 53);
}

TEST(ScriptLanguage, EachLineThatCannotBeReadIsReportedWithItsNumber)
{
    struct Case {
        const char* line;
        // The start of the message after its line number; the rest may be left off.
        const char* says;
    };
    // A quoted word is plain text, so "press" is no command and "2" is no number. Ids start at 1
    // and drag stops at 100, so #0 and 101 are each one step outside. The clock and seed lines at
    // the end are well formed and fail for their place alone.
    const Case cases[] = {
        {"presss Ok", "\"presss\" is not a word of the language; a line starts with one of: clock, seed, frame"},
        {"expect colour red", "\"expect colour\" is not a word of the language"},
        {"\"press\" Ok", "\"press\" is not a word of the language"},
        {"type \"Name:\"", "type takes 2 arguments, not 1 (type CONTROL TEXT)"},
        {"press Ok Cancel", "press takes 1 arguments, not 2"},
        {"tick 1 2", "tick takes 0 to 1 arguments, not 2"},
        {"window \"New Tourney ...", "a quoted text is not closed"},
        {"type \"Name:\"x y", "a blank must follow a quoted text"},
        {"type Na\"me: y", "a quote inside a word"},
        {"select #0 1", "an id is # and a number above 0, not #0"},
        {"select #x 1", "an id is # and a number above 0, not #x"},
        {"select #101 0", "\"0\" is not a whole number from 1"},
        {"select #101 \"2\"", "\"2\" is not a whole number"},
        {"drag #101 101", "\"101\" is not a whole number from 0 to 100"},
        {"wait soon", "\"soon\" is not a whole number"},
        {"key Ctrl+Z", "\"Ctrl+Z\" is not a key"},
        {"click middle", "a click is left, double or right"},
        {"char #1 ab", "one character, not \"ab\""},
        {"scroll #101 sideways", "\"sideways\" is not a scroll: up, down, pgup, pgdn, top or bottom"},
        {"message \"N O T I C E\" Maybe", "\"Maybe\" is not a button: OK, Yes, No"},
        {"folder \"Backup To\" \"\"", "a path is not blank"},
        {"printer \"Office Laser\" 0", "\"0\" is not a whole number from 1 to 999"},
        {"clock 2024-03-02 08:00", "clock goes before the first action"},
        {"seed 7", "seed goes before the first action"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Script s = ReadScript(std::string("menu \"File > New Tourney\"\n\n") + c.line + "\n");
        // One bad line gives one error, with no follow-on errors. The assert also guards the index
        // on the next line.
        ASSERT_EQ(s.errors.size(), 1u);
        EXPECT_THAT(s.errors[0], HasSubstr(std::string("line 3: ") + c.says));
    }

    // No action comes first here, so it is the values that are refused. February 2024 has 29 days,
    // which rules out the 30th, and 4294967296 is one above the highest seed.
    const Script clock = ReadScript("clock 2024-02-30 08:00\nseed x\nseed 4294967296\n");
    EXPECT_THAT(clock.errors, ElementsAre("line 1: a clock is a real date and time: clock 2024-03-02 08:30",
                                          "line 2: \"x\" is not a whole number from 0 to 4294967295 (seed NUMBER)",
                                          "line 3: \"4294967296\" is not a whole number from 0 to 4294967295 (seed NUMBER)"));

    // Every bad line is listed, not just the first.
    const Script many = ReadScript("presss Ok\nmenu \"File > Exit\"\ntype x\n");
    EXPECT_EQ(many.errors.size(), 2u);
    EXPECT_THAT(many.errors[1], HasSubstr("line 3: "));
}

TEST(ScriptLanguage, AClockIsARealDateAndTime)
{
    // Seconds may be left out; the time is then the one made from hour and minute alone.
    EXPECT_EQ(ReadClock("2024-03-02", "08:30"), (std::pair{ui::dayNumber(2024, 3, 2), ui::timeOfDay(8, 30)}));
    EXPECT_EQ(ReadClock("2024-12-31", "23:59:59"), (std::pair{ui::dayNumber(2024, 12, 31), ui::timeOfDay(23, 59, 59)}));
    // Besides a day that does not exist and an hour past 23, these are forms a loose parser might
    // let through, such as 2024-3-2 without its leading zeros. The list's type is spelled out
    // because auto cannot deduce one from nested braces.
    for (auto [date, time] : std::initializer_list<std::pair<const char*, const char*>>{
             {"2024-02-30", "08:00"}, {"2024-3-2", "08:00"}, {"2024/03/02", "08:00"}, {"2024-03-02", "25:00"},
             {"2024-03-02", "8 pm"}, {"2024-03-02", ""}, {"", "08:00"}}) {
        SCOPED_TRACE(std::string(date) + " " + time);
        EXPECT_FALSE(ReadClock(date, time));
    }
}
