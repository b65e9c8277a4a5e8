// A fresh folder for one benchmark run, made under a parent with a unique name.
#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

namespace bench {

// `under`/`stem`-XXXXXX made afresh; empty when it could not be made.
inline std::filesystem::path MakeRunFolder(const std::filesystem::path& under, const std::string& stem)
{
    std::string pattern = (under / (stem + "-XXXXXX")).string();
    return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

}  // namespace bench
