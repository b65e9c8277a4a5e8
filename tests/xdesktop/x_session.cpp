/*
 * Runs a private X server and openbox as child processes, sends them synthetic keys and reports
 * which window is active. Each wait reads the root window's properties first and sleeps on the X
 * connection only when the answer is not there yet. takeEvents turns changes of _NET_ACTIVE_WINDOW
 * into flags that readActive consumes, so the two are called in that order. A program under test
 * is announced through programStarts before it is forked, which keeps a leftover active window
 * from being taken for its own.
 */
#include "x_session.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

namespace testing_support {
namespace {

// Xlib's default handler ends the process on an error. With this one a request on a vanished
// window just fails, and the caller sees it in the return value.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }  // a window that went between two calls

// The parent gets the child's pid, or -1 when the fork failed. The child never returns: it becomes
// the program, or exits with 126 when the folder cannot be entered and 127 when the program cannot
// be run.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::filesystem::path& folder = {}, int keepFd = -1)
{
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    // putenv keeps the pointer instead of copying, which holds here because `env` outlives the
    // exec. A later entry replaces an earlier one of the same name.
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
    const int devNull = ::open("/dev/null", O_RDWR);
    ::dup2(devNull, 0);
    if (!std::getenv("KRV_X_VERBOSE")) {
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
    }
    // keepFd is the pipe end whose number stands on Xvfb's command line, so it must survive the
    // exec under that same number.
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd) ::close(fd);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

void stop(pid_t& pid)
{
    // Besides a child already stopped, this catches the -1 of a failed fork: kill(-1) would signal
    // every process it may reach.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    pid = 0;
}

// Waits for an event of the connection, at most until `until`; false when the time ran out.
bool waitForEvent(Display* d, Clock::time_point until)
{
    // Events Xlib has already read into its queue no longer make the socket readable, so poll
    // alone could sleep with one waiting. XPending also flushes requests still buffered.
    if (XPending(d)) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    // A negative timeout would make poll wait without end.
    if (left <= 0) return false;
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    ::poll(&p, 1, int(left));
    return XPending(d) > 0;
}

std::string windowTitle(Display* d, Window w)
{
    if (!w) return {};
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    std::string title;
    // The length counts 32-bit units, so at most 4096 bytes of title are read. A missing property,
    // or one of another type, leaves the title empty.
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, XInternAtom(d, "UTF8_STRING", False), &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

}  // namespace

XSession::XSession()
{
    startServer();
    if (!display_) return;
    startWindowManager();
}

XSession::~XSession()
{
    // The connection goes before the server, since Xlib ends the process when its server
    // disappears. The home folder goes last, once openbox has been reaped and writes nothing more
    // there.
    if (display_) XCloseDisplay(display_);
    stop(windowManager_);
    stop(server_);
    std::error_code ec;
    if (!home_.empty()) std::filesystem::remove_all(home_, ec);
}

// Xvfb picks a free display itself and writes its number once it takes connections.
void XSession::startServer()
{
    int fds[2];
    if (::pipe(fds) != 0) {
        why_ = "no pipe for Xvfb";
        return;
    }
    server_ = spawn(
        {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1366x768x24", "-nolisten", "tcp", "-noreset"},
        {}, {}, fds[1]);
    ::close(fds[1]);
    // The parent's write end is closed by now, so an Xvfb that dies early gives end of file and an
    // empty number instead of a read that blocks. "99" and a newline become display ":99".
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) {
        why_ = "Xvfb did not start (is the package xvfb installed?)";
        stop(server_);
        return;
    }
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    if (!display_) {
        why_ = "no connection to Xvfb on " + name_;
        stop(server_);
        return;
    }
    XSetErrorHandler(ignoreXErrors);
    int event, error, major, minor;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        why_ = "Xvfb has no XTest extension";
        XCloseDisplay(display_);
        display_ = nullptr;
        stop(server_);
    }
}

// openbox is up once it names itself on the root window (_NET_SUPPORTING_WM_CHECK).
void XSession::startWindowManager()
{
    char folder[] = "/tmp/krv-x-home-XXXXXX";
    if (::mkdtemp(folder)) home_ = folder;
    const Window root = DefaultRootWindow(display_);
    // Selected before openbox starts, so its announcement wakes the loop below. The same selection
    // later delivers the _NET_ACTIVE_WINDOW changes to takeEvents.
    XSelectInput(display_, root, PropertyChangeMask);
    XSync(display_, False);
    windowManager_ =
        spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + name_, "HOME=" + home_.string(),
                                            "XDG_CONFIG_HOME=" + home_.string(), "XDG_CACHE_HOME=" + home_.string()});
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    const auto until = Clock::now() + std::chrono::seconds(30);
    for (;;) {
        Atom type;
        int format;
        unsigned long count = 0, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
                Success &&
            data) {
            XFree(data);
            if (count == 1) return;
        }
        if (!waitForEvent(display_, until)) break;
        XEvent e;
        while (XPending(display_)) XNextEvent(display_, &e);
    }
    // Closing the display makes ready() false. Both pids are kept, and the destructor stops the
    // processes.
    why_ = "openbox did not start on " + name_ + " (is the package openbox installed?)";
    XCloseDisplay(display_);
    display_ = nullptr;
}

void XSession::follow(unsigned long window)
{
    if (window) XSelectInput(display_, window, PropertyChangeMask);
}

ActiveWindow XSession::readActive()
{
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char* data = nullptr;
    Window active = 0;
    if (XGetWindowProperty(display_, DefaultRootWindow(display_), XInternAtom(display_, "_NET_ACTIVE_WINDOW", False), 0,
                           1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data) {
        // Xlib hands out format 32 data as an array of longs, whatever their size, which is why
        // the cast to Window fits.
        if (count == 1) active = *reinterpret_cast<Window*>(data);
        XFree(data);
    }
    // After programStarts the root's value is ignored until takeEvents sees it change.
    if (stale_) active = 0;
    // `since` is renewed for a new id and also for the same id activated again; a changed title
    // alone leaves it. The window is followed before its title is read, so a later title change
    // still raises an event.
    if (active != lastActive_ || activeChanged_) {
        activeChanged_ = false;
        follow(active);
        lastActive_ = active;
        lastSince_ = Clock::now();
    }
    ActiveWindow now{active, windowTitle(display_, active), lastSince_};
    if (std::getenv("KRV_X_VERBOSE"))
        std::fprintf(
            stderr, "active %lx \"%s\" since %lld ms\n", now.id, now.title.c_str(),
            (long long)std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - now.since).count());
    record(now);
    return now;
}

// A window of a program that ended may come back under the same id: every change of
// _NET_ACTIVE_WINDOW is an activation.
void XSession::takeEvents()
{
    const Atom active = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    XEvent e;
    while (XPending(display_)) {
        XNextEvent(display_, &e);
        // Other events, such as title changes, are dropped here: their work was to wake the wait.
        if (e.type == PropertyNotify && e.xproperty.window == DefaultRootWindow(display_) && e.xproperty.atom == active)
            activeChanged_ = true, stale_ = false;
    }
}

void XSession::record(const ActiveWindow& now)
{
    // The window manager may name the same active window again: that is no new activation.
    if (now.id == 0 || (now.id == lastRecorded_ && now.title == lastTitle_)) return;
    // The title counts too: a window that is renamed while active is recorded a second time under
    // its new title.
    lastRecorded_ = now.id;
    lastTitle_ = now.title;
    activations_.push_back(now.title);
}

ActiveWindow XSession::waitActive(const std::string& title, bool prefix, std::chrono::seconds limit)
{
    return waitActive(
        [&](const ActiveWindow& w) { return w.title == title || (prefix && w.title.rfind(title, 0) == 0); }, limit);
}

ActiveWindow XSession::waitActive(const std::function<bool(const ActiveWindow&)>& wanted, std::chrono::seconds limit)
{
    const auto until = Clock::now() + limit;
    for (;;) {
        // Looking before sleeping means a window that is already active is returned at once.
        takeEvents();
        const ActiveWindow now = readActive();
        if (now.id != 0 && wanted(now)) return now;
        if (!waitForEvent(display_, until)) return {};
    }
}

std::vector<std::string> XSession::activations()
{
    takeEvents();
    readActive();
    std::vector<std::string> seen;
    // lastRecorded_ stays as it is, so a window still active is not reported again by the next
    // call.
    seen.swap(activations_);
    return seen;
}

void XSession::keyEvent(const std::string& name, bool press)
{
    // The name picks a key, not a shift level: "A" presses the same key as "a", and Shift has to
    // be named separately. An unknown name yields code 0 and sends nothing.
    const KeySym sym = XStringToKeysym(name.c_str());
    const KeyCode code = XKeysymToKeycode(display_, sym);
    if (code == 0) return;
    XTestFakeKeyEvent(display_, code, press, CurrentTime);
}

void XSession::key(const std::string& keys)
{
    std::vector<std::string> parts;
    std::stringstream in(keys);
    for (std::string part; std::getline(in, part, '+');) {
        if (part == "alt")
            part = "Alt_L";
        else if (part == "shift")
            part = "Shift_L";
        else if (part == "ctrl")
            part = "Control_L";
        parts.push_back(part);
    }
    // Releasing in reverse keeps modifiers down around the key: "alt+d" gives Alt_L down, d down,
    // d up, Alt_L up.
    for (const std::string& p : parts) keyEvent(p, true);
    for (auto p = parts.rbegin(); p != parts.rend(); ++p) keyEvent(*p, false);
    XFlush(display_);
}

void XSession::type(const std::string& text, std::chrono::milliseconds between)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0) std::this_thread::sleep_for(between);
        typeCharacter(text[i]);
    }
}

// The keysym of a Latin-1 character is its code; Shift is held where the key's first level is
// another symbol (a capital on its letter's key, ":" on ";").
void XSession::typeCharacter(char c)
{
    // Without the cast a byte above 127 could be negative as a char and widen into a meaningless
    // keysym.
    const KeySym sym = static_cast<unsigned char>(c);
    const KeyCode code = XKeysymToKeycode(display_, sym);
    if (code == 0) return;
    // For "A" the first level of the key is "a", so Shift is held; for "a" they agree and it is
    // not.
    const bool shift = XkbKeycodeToKeysym(display_, code, 0, 0) != sym;
    if (shift) keyEvent("Shift_L", true);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shift) keyEvent("Shift_L", false);
    XFlush(display_);
}

void XSession::closeWindow(const ActiveWindow& w)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w.id;
    e.xclient.message_type = XInternAtom(display_, "_NET_CLOSE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2;  // from a pager: a person's request
    // The message goes to the root window, where the window manager listens with these masks.
    // Nothing waits for the window to close, so the caller watches for what follows.
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
    XFlush(display_);
}

void XSession::programStarts()
{
    // Pending events are drained first; one left from the former program would clear stale_ later
    // and let its window pass as the new one's.
    takeEvents();
    stale_ = true;
    lastActive_ = 0;
    lastRecorded_ = 0;
    lastTitle_.clear();
}

bool XSession::stillActive(const ActiveWindow& w)
{
    takeEvents();
    const ActiveWindow now = readActive();
    // The id alone is not enough, because an id can be reused; an activation in between has moved
    // `since`.
    return now.id == w.id && now.since == w.since;
}

XProgram::XProgram(XSession& x, const std::filesystem::path& executable, const std::filesystem::path& folder,
                   const std::vector<std::string>& environment)
{
    x.programStarts();
    // The guard's first moments are the desktop's unless the test sets them, whatever the shell has.
    std::vector<std::string> env{"DISPLAY=" + x.displayName(), "QT_QPA_PLATFORM=xcb", "KRV_FIRST_MOMENTS_MS="};
    // Put last, the caller's entries override the defaults: KRV_FIRST_MOMENTS_MS=60000 replaces
    // the empty value.
    env.insert(env.end(), environment.begin(), environment.end());
    pid_ = spawn({executable.string()}, env, folder);
}

XProgram::~XProgram()
{
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

int XProgram::waitExit(std::chrono::seconds limit)
{
    const auto until = Clock::now() + limit;
    int status = 0;
    // WNOHANG returns 0 while the program runs, so this checks every 20 ms until the limit.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() > until) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = 0;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The child is reaped and its pid may be given to another process, so the destructor must not
    // signal it. Death by a signal also returns -1.
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
