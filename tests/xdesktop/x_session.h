// A real X server for the desktop test: Xvfb on a free display at 1366 x 768, openbox as its
// window manager, key events sent through XTest as a keyboard sends them, and the window the
// window manager makes active read from X events (_NET_ACTIVE_WINDOW on the root window and the
// window's own title), never guessed from a time.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct _XDisplay;

namespace testing_support {

using Clock = std::chrono::steady_clock;

// A window the window manager made active, with the moment this test saw it become so.
struct ActiveWindow {
    unsigned long id = 0;
    std::string title;
    Clock::time_point since;
};

class XSession {
public:
    // Starts the server and the window manager; ready() is false, and why() says why, when no X
    // server can start here.
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool ready() const { return display_ != nullptr; }
    const std::string& why() const { return why_; }
    const std::string& displayName() const { return name_; }

    // Waits until the active window's title is `title` (or starts with it, when `prefix`); a
    // window that never comes within `limit` is a failure: the empty window is returned.
    ActiveWindow waitActive(const std::string& title, bool prefix = false,
                            std::chrono::seconds limit = std::chrono::seconds(60));
    // Waits until the active window is one that `wanted` takes; the empty window when none comes
    // within `limit`.
    ActiveWindow waitActive(const std::function<bool(const ActiveWindow&)>& wanted, std::chrono::seconds limit);
    // The titles of the windows made active since the last call, in order, each once per
    // activation.
    std::vector<std::string> activations();

    // A key press and release; `keys` in xdotool's words: "Return", "alt+d", "F3", "s".
    void key(const std::string& keys);
    // Each character of `text` as its key, with Shift where the keyboard needs it (capitals,
    // ":").
    void type(const std::string& text, std::chrono::milliseconds between);
    // A program starts: the active window the root still names may be a window of one that ended
    // (whose id the new one may get again); the next activation is the new program's.
    void programStarts();
    // Whether the window is still active, with no activation since.
    bool stillActive(const ActiveWindow& w);

    // Asks the window manager to close the window, as its close box does.
    void closeWindow(const ActiveWindow& w);

private:
    void startServer();
    void startWindowManager();
    void follow(unsigned long window);
    ActiveWindow readActive();
    void keyEvent(const std::string& keysym, bool press);
    void typeCharacter(char c);
    void record(const ActiveWindow& now);
    void takeEvents();

    _XDisplay* display_ = nullptr;
    std::string name_;
    std::string why_;
    pid_t server_ = 0;
    pid_t windowManager_ = 0;
    std::filesystem::path home_;
    unsigned long lastActive_ = 0;
    bool activeChanged_ = false;
    bool stale_ = false;
    unsigned long lastRecorded_ = 0;  // the window and title last recorded as activated
    std::string lastTitle_;
    Clock::time_point lastSince_;
    std::vector<std::string> activations_;
};

// A program started on the session's display in a folder, ended when the object goes;
// `environment` adds entries ("NAME=value") to what it inherits.
class XProgram {
public:
    XProgram(XSession& x, const std::filesystem::path& executable, const std::filesystem::path& folder,
             const std::vector<std::string>& environment = {});
    ~XProgram();
    // Waits for the program to end by itself; its exit code, or -1 when it had to be killed.
    int waitExit(std::chrono::seconds limit = std::chrono::seconds(60));

private:
    pid_t pid_ = 0;
};

}  // namespace testing_support
