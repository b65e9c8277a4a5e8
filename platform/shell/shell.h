// The desktop shell: open a web address or a document in the desktop's browser or viewer,
// without waiting for it. Procedures take a Shell& so that tests record the call instead.
#pragma once

#include <string>

namespace shell {

struct OpenResult {
    bool ok = true;
    std::string error{};           // why the opener could not be started
    std::string missingPackage{};  // the Debian package that brings a missing opener
};

class Shell {
public:
    virtual ~Shell() = default;
    // Starts the opener for a web address ("https://...") or a document path and returns
    // at once; the started program runs on its own.
    virtual OpenResult open(const std::string& addressOrPath) = 0;
};

// Hands the address to the desktop's opener (xdg-open) in a detached process.
class DesktopShell : public Shell {
public:
    // opener: a program name looked up on PATH, or a path.
    explicit DesktopShell(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
    OpenResult open(const std::string& addressOrPath) override;

private:
    std::string opener_;
};

}  // namespace shell
