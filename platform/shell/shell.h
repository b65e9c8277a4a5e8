// The desktop shell: open a web address or a document in the desktop's browser or viewer.
// Procedures take a Shell& so that tests record the call instead.
#pragma once

#include <chrono>
#include <string>

namespace shell {

struct OpenResult {
    bool ok = true;
    std::string error{};           // why the page could not be opened
    std::string missingPackage{};  // the Debian package that brings a missing opener
};

class Shell {
public:
    virtual ~Shell() = default;
    // Starts the opener for a web address ("https://...") or a document path and tells
    // whether it opened; the started program runs on its own.
    virtual OpenResult open(const std::string& addressOrPath) = 0;
};

// Hands the address to the desktop's opener (xdg-open) in a detached process and waits a
// while for its answer: an opener that fails (its browser refused to run) is reported, one
// still running at the end of the wait shows the page in the foreground.
class DesktopShell : public Shell {
public:
    struct Options {
        std::chrono::milliseconds wait{5000};
        // Browsers refuse root unless told to: when the opener failed, root's pages go to a
        // browser started with what lets it run.
        bool asRoot = false;
        static Options ofThisProcess();
    };

    // opener: a program name looked up on PATH, or a path.
    explicit DesktopShell(std::string opener = "xdg-open", Options options = Options::ofThisProcess());
    OpenResult open(const std::string& addressOrPath) override;

private:
    std::string opener_;
    Options options_;
};

}  // namespace shell
