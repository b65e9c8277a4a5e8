#include "layering_check.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

namespace layering {
namespace {

namespace fs = std::filesystem;

// The folders of the system's procedures, one per subsystem.
const std::set<std::string> kSubsystems = {"tourney", "entries", "brackets", "results",
                                           "printing", "reports", "roster"};
// Folders whose code is not part of the layers: tests and benchmarks plant faults through
// SQLite and measure raw floors; app/ chooses the Qt backend.
const std::set<std::string> kOutsideLayers = {"app", "tests", "bench", "tools", "build"};

std::string topFolder(const std::string& path)
{
    const auto slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string parentOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string normalised(const std::string& path)
{
    return fs::path(path).lexically_normal().generic_string();
}

struct Include {
    std::string written;   // as it stands between the quotes or angle brackets
    bool angled = false;
    std::string resolved;  // its path in the tree, empty when it is not one of the tree's files
};

std::vector<Include> includesOf(const std::string& path, const std::string& text, const SourceTree& tree)
{
    static const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])", std::regex::multiline);
    std::vector<Include> found;
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) {
        Include inc{(*it)[2].str(), (*it)[1].str() == "<", {}};
        if (!inc.angled) {
            // The include path: the including file's folder, the project folder, platform/.
            const std::string dir = parentOf(path);
            for (const std::string& candidate :
                 {normalised(dir.empty() ? inc.written : dir + "/" + inc.written), normalised(inc.written),
                  normalised("platform/" + inc.written)})
                if (tree.count(candidate)) {
                    inc.resolved = candidate;
                    break;
                }
        }
        found.push_back(inc);
    }
    return found;
}

// The libraries the CMakeLists.txt files declare, as a map from each source file to its library.
// A header belongs to the library of its .cpp, or else to the one library built from its folder.
std::map<std::string, std::string> librariesOfFiles(const SourceTree& tree)
{
    // A library's sources are listed where it is declared or added by target_sources in any
    // folder, each relative to the CMakeLists.txt that names it.
    static const std::regex addLibrary(R"(add_library\(\s*(\w+)\s+(?:STATIC|SHARED|OBJECT)\b([^)]*)\))");
    static const std::regex targetSources(R"(target_sources\(\s*(\w+)\b([^)]*)\))");
    static const std::set<std::string> keywords = {"PRIVATE", "PUBLIC", "INTERFACE"};
    std::map<std::string, std::string> libraryOf;
    std::map<std::string, std::set<std::string>> librariesOfFolder;
    for (const auto& [path, text] : tree) {
        if (fs::path(path).filename() != "CMakeLists.txt" || kOutsideLayers.count(topFolder(path))) continue;
        const std::string folder = parentOf(path);
        for (const std::regex* declaration : {&addLibrary, &targetSources})
            for (std::sregex_iterator it(text.begin(), text.end(), *declaration), end; it != end; ++it) {
                std::istringstream sources((*it)[2].str());
                for (std::string source; sources >> source;) {
                    if (keywords.count(source)) continue;
                    const std::string file = normalised(folder.empty() ? source : folder + "/" + source);
                    libraryOf[file] = (*it)[1].str();
                    librariesOfFolder[parentOf(file)].insert((*it)[1].str());
                }
            }
    }
    for (const auto& [path, text] : tree) {
        if (fs::path(path).extension() != ".h" || libraryOf.count(path)) continue;
        const auto source = fs::path(path).replace_extension(".cpp").generic_string();
        if (libraryOf.count(source))
            libraryOf[path] = libraryOf[source];
        else if (const auto folder = librariesOfFolder.find(parentOf(path));
                 folder != librariesOfFolder.end() && folder->second.size() == 1)
            libraryOf[path] = *folder->second.begin();
    }
    return libraryOf;
}

bool isQtOrSqlite(const Include& inc)
{
    if (inc.angled)
        return inc.written == "sqlite3.h" || (inc.written.size() > 1 && inc.written[0] == 'Q' &&
                                             (std::isupper(static_cast<unsigned char>(inc.written[1])) ||
                                              inc.written.compare(0, 2, "Qt") == 0));
    return inc.written == "sqlite3.h" || inc.resolved.find("/qt/") != std::string::npos;
}

// The rules a single include is held to, by the layer of the including file.
std::string brokenRule(const std::string& path, const Include& inc)
{
    const std::string layer = topFolder(path);
    const std::string target = topFolder(inc.resolved);
    const bool procedures = kSubsystems.count(layer) || layer == "formats";
    if ((procedures || layer == "core" || layer == "frame") && isQtOrSqlite(inc))
        return "only platform/ may use Qt or SQLite";
    if (inc.resolved.empty()) return {};
    if (layer == "platform" && target != "platform") return "platform/ includes nothing above it";
    if (layer == "core" && target != "core" && target != "platform")
        return "core/ includes only platform/ and itself";
    if ((procedures || layer == "core") && target == "frame") return "only app/ and tests include frame/";
    // The roster program is a program of its own: it links core's machinery, none of krv7's.
    if (layer == "roster" && target != "roster" && target != "core" && target != "platform")
        return "roster/ includes only core/, platform/ and itself";
    return {};
}

// A cycle in a graph of libraries or folders reached through includes, as "a -> b -> a", or empty.
std::string cycleIn(const std::map<std::string, std::set<std::string>>& calls)
{
    std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::string cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& lib) {
        state[lib] = 1;
        path.push_back(lib);
        if (const auto out = calls.find(lib); out != calls.end())
            for (const std::string& next : out->second) {
                if (state[next] == 1) {
                    for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                        cycle += *it + " -> ";
                    cycle += next;
                    return true;
                }
                if (state[next] == 0 && visit(next)) return true;
            }
        path.pop_back();
        state[lib] = 2;
        return false;
    };
    for (const auto& [lib, _] : calls)
        if (state[lib] == 0 && visit(lib)) return cycle;
    return {};
}

// Each folder whose files are in more than one library, with those libraries: a folder's files
// go into one library, so that where a file sits tells which layer it belongs to.
std::vector<std::string> foldersOfSeveralLibraries(const std::map<std::string, std::string>& libraryOf)
{
    std::map<std::string, std::set<std::string>> librariesOfFolder;
    for (const auto& [file, library] : libraryOf) librariesOfFolder[parentOf(file)].insert(library);
    std::vector<std::string> found;
    for (const auto& [folder, libraries] : librariesOfFolder) {
        if (libraries.size() < 2) continue;
        std::string names;
        for (const std::string& library : libraries) names += (names.empty() ? "" : ", ") + library;
        found.push_back(folder + "/ holds files of " + names);
    }
    return found;
}

}  // namespace

SourceTree ReadSourceTree(const fs::path& projectFolder)
{
    SourceTree tree;
    for (auto it = fs::recursive_directory_iterator(projectFolder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.front() == '.' || name == "build" || name.rfind("build-", 0) == 0)) {
            it.disable_recursion_pending();
            continue;
        }
        const auto ext = it->path().extension();
        if (!it->is_regular_file() || (ext != ".h" && ext != ".cpp" && name != "CMakeLists.txt")) continue;
        std::ifstream in(it->path(), std::ios::binary);
        tree[fs::relative(it->path(), projectFolder).generic_string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return tree;
}

std::vector<std::string> LayeringViolations(const SourceTree& tree)
{
    std::vector<std::string> violations;
    const auto libraryOf = librariesOfFiles(tree);
    for (const std::string& folder : foldersOfSeveralLibraries(libraryOf))
        violations.push_back(folder + ": every file of a folder is in one library");
    std::map<std::string, std::set<std::string>> calls, folderCalls;
    for (const auto& [path, text] : tree) {
        if (fs::path(path).filename() == "CMakeLists.txt" || kOutsideLayers.count(topFolder(path))) continue;
        for (const Include& inc : includesOf(path, text, tree)) {
            if (const std::string rule = brokenRule(path, inc); !rule.empty())
                violations.push_back(path + " includes " + inc.written + ": " + rule);
            const auto from = libraryOf.find(path), to = libraryOf.find(inc.resolved);
            if (from != libraryOf.end() && to != libraryOf.end() && from->second != to->second)
                calls[from->second].insert(to->second);
            if (!inc.resolved.empty() && !kOutsideLayers.count(topFolder(inc.resolved)) &&
                parentOf(inc.resolved) != parentOf(path))
                folderCalls[parentOf(path)].insert(parentOf(inc.resolved));
        }
    }
    if (const std::string cycle = cycleIn(calls); !cycle.empty())
        violations.push_back("the libraries call each other in a cycle: " + cycle);
    // Folders too: a reader takes a folder's includes as the way its layer leans on others.
    if (const std::string cycle = cycleIn(folderCalls); !cycle.empty())
        violations.push_back("the folders include each other in a cycle: " + cycle);
    return violations;
}

}  // namespace layering
