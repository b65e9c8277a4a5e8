// Writes the pre-entry team file (data/impteam.TPS) of a program folder from a text file, for
// the scenarios that start with teams typed in ahead of the tournament: krv7 has no menu road
// to that file yet.
//
//     scenario-pre-entry-teams FOLDER TEAMS
//
// TEAMS holds one team a line, "ABBRV | NAME | CITY" (NAME and CITY may be left out); blank
// lines and lines starting with # are passed over. The file is made anew, its teams added in
// the order of the lines.
#include "core/records/team_layout.h"
#include "keyedfile/keyedfile.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> cells(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t bar; (bar = line.find('|', from)) != std::string::npos; from = bar + 1)
        out.push_back(trimmed(line.substr(from, bar - from)));
    out.push_back(trimmed(line.substr(from)));
    return out;
}

int failed(const kf::Session& session, const std::string& what)
{
    std::cerr << "scenario-pre-entry-teams: " << what << ": " << session.error().text << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: scenario-pre-entry-teams FOLDER TEAMS\n";
        return 2;
    }
    std::ifstream in(argv[2]);
    if (!in) {
        std::cerr << "scenario-pre-entry-teams: " << argv[2] << " cannot be read\n";
        return 2;
    }
    const std::filesystem::path data = std::filesystem::path(argv[1]) / "data";
    std::error_code ec;
    std::filesystem::create_directories(data, ec);

    kf::Session session;
    kf::KeyedFile<records::TeamLayout> teams(session, records::ImpTeamFile);
    teams.setName(data / "impteam.TPS");
    if (teams.create() != kf::Ok || teams.open() != kf::Ok) return failed(session, teams.name().string());
    for (std::string line; std::getline(in, line);) {
        if (trimmed(line).empty() || trimmed(line).front() == '#') continue;
        const std::vector<std::string> c = cells(line);
        teams.rec = {};
        teams.rec.ABBRV = c[0];
        if (c.size() > 1) teams.rec.NAME = c[1];
        if (c.size() > 2) teams.rec.CITY = c[2];
        if (teams.add() != kf::Ok) return failed(session, "adding " + c[0]);
    }
    if (teams.close() != kf::Ok) return failed(session, teams.name().string());
    return 0;
}
