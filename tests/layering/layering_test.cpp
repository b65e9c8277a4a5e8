#include "layering_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

using layering::LayeringViolations;
using layering::SourceTree;

const SourceTree& realTree()
{
    static const SourceTree tree = layering::ReadSourceTree(KRV_PROJECT_FOLDER);
    return tree;
}

TEST(Layering, TheCodeBaseKeepsEveryRule)
{
    ASSERT_GT(realTree().size(), 100u);
    EXPECT_EQ(LayeringViolations(realTree()), std::vector<std::string>{});
}

// Each case plants one include into a file of the real tree and names the rule it must break.
struct Planted {
    const char* file;
    const char* include;
    const char* rule;
};

class PlantedInclude : public testing::TestWithParam<Planted> {};

TEST_P(PlantedInclude, IsCaught)
{
    const Planted& p = GetParam();
    SourceTree tree = realTree();
    ASSERT_TRUE(tree.count(p.file)) << p.file;
    tree[p.file] = std::string("#include ") + p.include + "\n" + tree[p.file];
    // An upward include also closes a cycle of libraries: the rule named must be among what is said.
    const auto violations = LayeringViolations(tree);
    EXPECT_TRUE(std::any_of(violations.begin(), violations.end(),
                            [&](const std::string& v) { return v.find(p.rule) != std::string::npos; }))
        << testing::PrintToString(violations);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PlantedInclude,
    testing::Values(
        Planted{"core/app/app.h", "\"tourney/weights/format_copy.h\"", "core/ includes only platform/ and itself"},
        Planted{"core/saves/record_saves.cpp", "\"brackets/builders/tourney_builders.h\"",
                "core/ includes only platform/ and itself"},
        Planted{"core/browse/browse_list.cpp", "<QString>", "only platform/ may use Qt or SQLite"},
        Planted{"core/lookups/shared_lookups.cpp", "<sqlite3.h>", "only platform/ may use Qt or SQLite"},
        Planted{"tourney/weights/format_copy.cpp", "<QtCore/QDate>", "only platform/ may use Qt or SQLite"},
        Planted{"formats/catalogue.cpp", "\"ui/qt/qt_runtime.h\"", "only platform/ may use Qt or SQLite"},
        Planted{"frame/main_frame.cpp", "<QWidget>", "only platform/ may use Qt or SQLite"},
        Planted{"brackets/builders/match_records.cpp", "\"frame/main_frame.h\"", "only app/ and tests include frame/"},
        Planted{"platform/ui/window.cpp", "\"core/app/app.h\"", "platform/ includes nothing above it"},
        Planted{"tourney/weights/format_copy.cpp", "\"tourney/new_tourney/new_tourney.h\"",
                "the libraries call each other in a cycle"},
        Planted{"brackets/builders/match_records.cpp", "\"tourney/verify/verify_tourney.h\"",
                "the libraries call each other in a cycle"},
        Planted{"results/points/team_scores.cpp", "\"results/scores/change_team_scores.h\"",
                "the libraries call each other in a cycle"},
        Planted{"roster/frame/roster_frame.cpp", "\"tourney/tourney_files/tourney_info.h\"",
                "roster/ includes only core/, platform/ and itself"},
        Planted{"roster/frame/roster_frame.cpp", "\"frame/main_frame.h\"", "only app/ and tests include frame/"},
        Planted{"roster/tourney_ids/tourney_pair.cpp", "<sqlite3.h>", "only platform/ may use Qt or SQLite"},
        // The loser-drop table sits below the windows that show it.
        Planted{"brackets/cross_bracketing/loser_drop_table.cpp",
                "\"brackets/cross_bracketing_windows/setup_cross_bracketing.h\"", "the libraries call each other in a cycle"},
        // Libraries whose sources their folders add with target_sources.
        Planted{"reports/result_lines/result_lines.cpp", "\"reports/standings_windows/team_standings.h\"",
                "the libraries call each other in a cycle"}),
    [](const testing::TestParamInfo<Planted>& info) {
        // The planted file's name, so a failure names where the include went.
        std::string name = std::to_string(info.index) + "_" + info.param.file;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// A folder's files go into one library: a window listed with its folder's services is caught.
TEST(Layering, AFolderWhoseFilesAreInTwoLibrariesIsCaught)
{
    SourceTree mixed = realTree();
    std::string& lists = mixed["results/CMakeLists.txt"];
    const auto at = lists.find("  restart_windows/restart_tourney.cpp");
    ASSERT_NE(at, std::string::npos);
    lists.replace(at, std::string("  restart_windows/restart_tourney.cpp").size(), "  restart/restart_tourney.cpp");
    mixed["results/restart/restart_tourney.cpp"] = mixed["results/restart_windows/restart_tourney.cpp"];
    const auto violations = LayeringViolations(mixed);
    EXPECT_NE(std::find(violations.begin(), violations.end(),
                        "results/restart/ holds files of krv_results, krv_results_windows: every file of a folder is "
                        "in one library"),
              violations.end())
        << testing::PrintToString(violations);
}

// Two folders of one library that include each other are caught, though no library cycle forms.
TEST(Layering, FoldersThatIncludeEachOtherAreCaught)
{
    SourceTree tree = realTree();
    tree["core/app/app.h"].insert(0, "#include \"core/lookups/shared_lookups.h\"\n");
    const auto violations = LayeringViolations(tree);
    ASSERT_EQ(violations.size(), 1u) << testing::PrintToString(violations);
    EXPECT_EQ(violations[0].rfind("the folders include each other in a cycle: ", 0), 0u) << violations[0];
    EXPECT_NE(violations[0].find("core/app"), std::string::npos);
    EXPECT_NE(violations[0].find("core/lookups"), std::string::npos);
}

TEST(Layering, WhatTheRulesLeaveAlone)
{
    SourceTree tree = realTree();
    // Tests plant faults through SQLite; the program's entry point chooses the Qt backend; a
    // subsystem may call a lower one.
    tree["tests/core/open_data_file_test.cpp"].insert(0, "#include <sqlite3.h>\n");
    tree["app/krv7/main.cpp"].insert(0, "#include <QApplication>\n");
    tree["tourney/verify/verify_tourney.cpp"].insert(0, "#include \"brackets/builders/tourney_builders.h\"\n");
    EXPECT_EQ(LayeringViolations(tree), std::vector<std::string>{});
}

}  // namespace
