// A tourney identifier's change cut off between its record and its pair of files: the next start
// makes the files agree with the record as it came through, removes only files the change made
// or renamed, and drops its note once they agree; a note cut off itself, or a file another
// program holds, changes nothing.
#include "roster_fixture.h"

#include "keyedfile/keyedfile.h"
#include "roster/tourney_ids/pair_change.h"

#include <fstream>

using namespace testing_support;
using namespace roster;

namespace {

struct CutState {
    const char* what;
    std::vector<std::string> stored;  // the identifiers roster.tps holds after the cut
    std::vector<std::string> pairs;   // the pairs on the disk, each holding a team named for its file
    const char* mark;                 // the note as the cut left it
    const char* namesAfter;           // the program folder after the start
    std::vector<std::pair<std::string, std::string>> teamsAfter;  // a pair's team file and what it holds
};

const CutState cutStates[] = {
    {"a new identifier whose record was not saved loses the pair it made", {"A"}, {"A", "S"},
     "new\nS\nwrestlers team\nend\n", "A.xTm A.xWr roster.tps", {{"A", "ABC:from A"}}},
    {"a new identifier whose record was saved keeps its pair", {"A", "S"}, {"A", "S"}, "new\nS\nwrestlers team\nend\n",
     "A.xTm A.xWr S.xTm S.xWr roster.tps", {{"S", "ABC:from S"}}},
    {"a new identifier's files that were there before it stay", {"A"}, {"A", "S"}, "new\nS\n team\nend\n",
     "A.xTm A.xWr S.xWr roster.tps", {}},
    {"a rename not saved loses its copies", {"A"}, {"A", "B"}, "rename\nA\nB\nend\n", "A.xTm A.xWr roster.tps",
     {{"A", "ABC:from A"}}},
    {"a rename saved loses the old names", {"B"}, {"A", "B"}, "rename\nA\nB\nend\n", "B.xTm B.xWr roster.tps",
     {{"B", "ABC:from B"}}},
    {"a rename saved whose copies were lost makes them from the old names", {"B"}, {"A"}, "rename\nA\nB\nend\n",
     "B.xTm B.xWr roster.tps", {{"B", "ABC:from A"}}},
    {"a change of letter case saved takes the new name", {"Abc"}, {"abc"}, "rename\nabc\nAbc\nend\n",
     "Abc.xTm Abc.xWr roster.tps", {{"Abc", "ABC:from abc"}}},
    {"a change of letter case not saved keeps the old name", {"abc"}, {"Abc"}, "rename\nabc\nAbc\nend\n",
     "abc.xTm abc.xWr roster.tps", {{"abc", "ABC:from Abc"}}},
    {"a deletion whose record went loses its pair", {"B"}, {"A", "B"}, "delete\nA\n\nend\n", "B.xTm B.xWr roster.tps",
     {{"B", "ABC:from B"}}},
    {"a deletion whose record stayed keeps its pair", {"A"}, {"A"}, "delete\nA\n\nend\n", "A.xTm A.xWr roster.tps",
     {{"A", "ABC:from A"}}},
    {"a note cut off before it was whole changes no file", {"A"}, {"A", "B"}, "rename\nA\nB\n",
     "A.xTm A.xWr B.xTm B.xWr roster.tps", {{"B", "ABC:from B"}}},
};

class PairChangeAtStart : public RosterTest, public ::testing::WithParamInterface<CutState> {
protected:
    void writeMark(const std::string& text)
    {
        std::ofstream(program / "tourney-id.changing", std::ios::binary) << text;
    }
};

TEST_P(PairChangeAtStart, TheFilesAgreeWithTheRecordAndTheNoteGoes)
{
    const CutState& c = GetParam();
    addIds(c.stored);
    for (const std::string& id : c.pairs)
        makePair(id, {{"ABC", "from " + id}}, {{"ABC", "Ames of " + id}});
    writeMark(c.mark);

    FinishMarkedPairChange(s);

    EXPECT_EQ(namesIn(program), c.namesAfter);
    for (const auto& [id, teams] : c.teamsAfter) EXPECT_EQ(teamsIn(teamFile(id)), teams) << id;
    EXPECT_EQ(s.app.session.error().code, kf::Ok);
}

INSTANTIATE_TEST_SUITE_P(CutStates, PairChangeAtStart, ::testing::ValuesIn(cutStates),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

class PairChangeHeld : public RosterTest {};

TEST_F(PairChangeHeld, AFileAnotherProgramHoldsStaysWithTheNoteUntilAStartFindsItFree)
{
    addIds({"B"});
    makePair("A", {{"ABC", "from A"}}, {});
    makePair("B", {{"ABC", "from B"}}, {});
    std::ofstream(program / "tourney-id.changing", std::ios::binary) << "rename\nA\nB\nend\n";
    {
        kf::Session elsewhere;
        kf::KeyedFile<records::TeamLayout> held(elsewhere, records::RosterTeamFile);
        held.setName(teamFile("A"));
        ASSERT_EQ(held.open(kf::Shared), kf::Ok);
        FinishMarkedPairChange(s);
        EXPECT_EQ(namesIn(program), "A.xTm B.xTm B.xWr roster.tps tourney-id.changing");
    }
    FinishMarkedPairChange(s);
    EXPECT_EQ(namesIn(program), "B.xTm B.xWr roster.tps");
    EXPECT_EQ(teamsIn(teamFile("B")), "ABC:from B");
}

}  // namespace
