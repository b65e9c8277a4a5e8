// The desktop shell: open a web address or a document in the desktop's browser or viewer.
// Procedures take a Shell& so that tests record the call instead.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shell {

struct OpenResult {
    bool ok = true;
    std::string error{};           // why the page could not be opened
    std::string missingPackage{};  // the Debian package that brings a missing opener
};

class Shell {
public:
    // How a started opener ended.
    using Ended = std::function<void(const OpenResult&)>;

    virtual ~Shell() = default;
    // Starts the opener for a web address ("https://...") or a document path and returns at once:
    // a failure when it could not be started, else ok. The started program runs on its own; when
    // it ends, `ended` hears how (a failure it reports: its browser refused to run), on the
    // program's thread from its event loop, whatever window is open then. An opener that keeps
    // running (a browser it holds in the foreground) is heard of when it ends, if ever.
    virtual OpenResult open(const std::string& addressOrPath, Ended ended) = 0;
};

// Hands the address to the desktop's opener (xdg-open) in a detached process of its own session,
// which outlives the program, and hears of its end through the Qt event loop that the program
// runs (a QCoreApplication must exist): the frame never waits for a browser.
class DesktopShell : public Shell {
public:
    struct Options {
        // Browsers refuse root unless told to: when the opener failed, root's pages go to a
        // browser started with what lets it run.
        bool asRoot = false;
        static Options ofThisProcess();
    };

    // opener: a program name looked up on PATH, or a path.
    explicit DesktopShell(std::string opener = "xdg-open", Options options = Options::ofThisProcess());
    ~DesktopShell() override;
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    OpenResult open(const std::string& addressOrPath, Ended ended) override;

private:
    struct Run;  // one started program whose end is awaited

    // Starts args (the program's path first); a failure to start comes back at once, the end
    // later through `ended`, its failure told under `name`.
    OpenResult start(const std::vector<std::string>& args, const std::string& name, Ended ended);
    void openAsRoot(const std::string& addressOrPath, OpenResult failed, const Ended& ended);
    void readErrors(Run& run);
    void readReport(Run& run);

    std::string opener_;
    Options options_;
    std::vector<std::unique_ptr<Run>> running_;
};

}  // namespace shell
