// The layering rules of the code base, checked over a source tree held in memory so that a test
// can plant a wrong include in the real tree and see it caught.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace layering {

// Every file of the tree that the rules read: C++ sources and headers and the CMakeLists.txt
// that name the libraries, by their path from the project folder.
using SourceTree = std::map<std::string, std::string>;

SourceTree ReadSourceTree(const std::filesystem::path& projectFolder);

// One line per broken rule, naming the file, what it includes and the rule; empty when the tree
// keeps every rule.
std::vector<std::string> LayeringViolations(const SourceTree& tree);

}  // namespace layering
