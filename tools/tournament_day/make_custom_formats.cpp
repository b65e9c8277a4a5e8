// make_custom_formats CATALOGUE LIST FOLDER: writes the custom format files (".CUS") that LIST
// names into FOLDER, each a format of the catalogue source CATALOGUE under another name, with
// links, as a director makes one to bring in through Load Custom. Each line of LIST:
//   FILE|BASE FORMAT|NEW NAME|FROM:TO FROM:TO ...
// (empty lines and lines starting with "#" are skipped).
#include "formats/catalogue.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '|');) fields.push_back(field);
    return fields;
}

// The catalogue's format `base` as `name`, each FROM:TO linking FROM to TO; empty when it cannot be made.
std::string MakeFormat(const formats::BuiltCatalogue& catalogue, const std::vector<std::string>& fields,
                       records::FormatLayout& made)
{
    for (const records::FormatLayout& f : catalogue.formats) {
        if (f.NAME.view() != fields[1]) continue;
        made = f;
        made.NAME = fields[2];
        std::stringstream links(fields[3]);
        for (std::string link; links >> link;) {
            int from = 0, to = 0;
            if (std::sscanf(link.c_str(), "%d:%d", &from, &to) != 2 || from < 1 || from > 255 || to < 0 || to > 255)
                return "not a link: " + link;
            made.AUTO(from) = kf::Byte(to);
        }
        return {};
    }
    return "the catalogue has no " + fields[1];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_custom_formats CATALOGUE LIST FOLDER\n");
        return 2;
    }
    const formats::BuiltCatalogue catalogue = formats::BuildCatalogueFile(argv[1]);
    if (!catalogue.errors.empty()) {
        std::fprintf(stderr, "%s\n", catalogue.errors.front().c_str());
        return 1;
    }
    std::ifstream list(argv[2]);
    if (!list) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    kf::Session session;
    int number = 0;
    for (std::string line; std::getline(list, line);) {
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string> fields = Fields(line);
        records::FormatLayout made;
        std::string fault = fields.size() == 4 ? MakeFormat(catalogue, fields, made) : "it needs four fields";
        if (fault.empty() && formats::WriteCustomFormat(session, made, std::filesystem::path(argv[3]) / fields[0]) != kf::Ok)
            fault = "cannot write " + fields[0];
        if (!fault.empty()) {
            std::fprintf(stderr, "%s line %d: %s\n", argv[2], number, fault.c_str());
            return 1;
        }
    }
    return 0;
}
