/*
 * Turns a script's text into a list of steps, each holding a function that later loads its line
 * into the scripted runtime. ReadScript cuts the text into lines, tokensOf cuts a line into
 * tokens, findVerb picks the entry of kVerbs, and that entry's build function reads the arguments
 * through Args and returns the step. A problem throws Unreadable, which ReadScript turns into an
 * error for that line before going on. The steps share the Loading they are given: frame and
 * window set its caption and later lines use it, so they must be loaded in script order.
 */
#include "script_language.h"

#include "text/utf8.h"
#include "ui/datetime_picture.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <fstream>
#include <span>
#include <thread>

namespace krv7script {
namespace {

using Load = std::function<void(Loading&)>;

// Why a line cannot be read; thrown only inside this file, caught per line.
struct Unreadable {
    std::string why;
};

// Whether the text was quoted is kept because it changes the meaning: cancel is a keyword where a
// file's path is expected, while "cancel" is a file of that name.
struct Token {
    std::string text;
    bool quoted = false;
};

// Counting \r as a blank lets scripts with \r\n line ends read like those with \n.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool sameWord(std::string_view a, std::string_view b)
{
    // Both ranges are given with their ends, so words of different length are unequal rather than
    // read past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Words are runs of non-blanks; a text with blanks is quoted, with \" and \\ inside.
std::vector<Token> tokensOf(std::string_view line)
{
    std::vector<Token> out;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i >= line.size()) return out;
        Token t;
        if (line[i] == '"') {
            // An empty pair of quotes still gives a token, with an empty text. That is how a
            // script types or expects nothing.
            t.quoted = true;
            bool closed = false;
            for (++i; i < line.size();) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character stays as it is, so C:\data needs no
                // doubling and \x92 reaches escapedBytes untouched.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                t.text += c;
            }
            if (!closed) throw Unreadable{"a quoted text is not closed"};
            // Text right behind the closing quote, as in "ab"c, is refused instead of being split
            // into two arguments.
            if (i < line.size() && !isBlank(line[i])) throw Unreadable{"a blank must follow a quoted text"};
        } else {
            for (; i < line.size() && !isBlank(line[i]); ++i) {
                if (line[i] == '"') throw Unreadable{"a quote inside a word: quote the whole text"};
                t.text += line[i];
            }
        }
        out.push_back(std::move(t));
    }
}

// A file's bytes as a script writes them: \r and \n are line ends, \xNN any byte (a character
// of a single-byte encoding), everything else as it stands.
std::optional<std::string> escapedBytes(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash that ends the text has nothing to escape and stands for itself.
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
        } else if (s[i + 1] == 'r' || s[i + 1] == 'n') {
            out += s[++i] == 'r' ? '\r' : '\n';
        } else if (s[i + 1] == 'x') {
            unsigned value = 0;
            // For \x92 the digits lie at i + 2 and i + 3, and the parse must stop exactly at i +
            // 4, so \x9g is refused. The length test comes first because the digits may run past
            // the end of the text.
            if (i + 3 >= s.size() || std::from_chars(s.data() + i + 2, s.data() + i + 4, value, 16).ptr != s.data() + i + 4)
                return std::nullopt;
            out += char(value);
            // Three characters are skipped here and the loop's own step takes the fourth, so the
            // four of \x92 become one byte.
            i += 3;
        } else {
            // With an unknown escape only the backslash is copied; the next round copies the
            // character behind it.
            out += s[i];
        }
    }
    return out;
}

std::optional<long> wholeNumber(std::string_view s)
{
    long n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The whole text must be the number: 12x, a leading plus, a blank and a value too large for a
    // long give nothing, while -3 is accepted. Callers set their own limits.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

// The arguments of one line, read as the verb needs them.
class Args {
public:
    // The span looks into the caller's tokens, so an Args must not outlive them. That is why the
    // build functions copy texts and targets into the steps they return.
    Args(std::span<const Token> tokens, std::string usage) : tokens_(tokens), usage_(std::move(usage)) {}

    std::size_t size() const { return tokens_.size(); }
    // The index is not checked here. It holds because ReadScript compares the number of arguments
    // with the verb's least and most before it calls build.
    const std::string& text(std::size_t i) const { return tokens_[i].text; }
    // The word, unquoted: keywords such as `cancel` are never quoted.
    bool isWord(std::size_t i, std::string_view w) const
    {
        return i < tokens_.size() && !tokens_[i].quoted && sameWord(tokens_[i].text, w);
    }
    // A control by its text, or by its id written #12.
    ui::Target target(std::size_t i) const
    {
        const Token& t = tokens_[i];
        // A quoted "#12" and a lone # are texts, not ids. An unquoted word such as #0 or #x is
        // refused rather than looked up as a text.
        if (!t.quoted && t.text.size() > 1 && t.text[0] == '#') {
            std::optional<long> id = wholeNumber(std::string_view(t.text).substr(1));
            if (!id || *id < 1) throw Unreadable{"an id is # and a number above 0, not " + t.text};
            return ui::Target(ui::Id(*id));
        }
        return ui::Target(t.text);
    }
    // Both limits are inclusive. Callers that cast the result to int pass a high limit that fits
    // one.
    long number(std::size_t i, long low, long high) const
    {
        std::optional<long> n = tokens_[i].quoted ? std::nullopt : wholeNumber(tokens_[i].text);
        if (!n || *n < low || *n > high)
            throw Unreadable{"\"" + tokens_[i].text + "\" is not a whole number from " + std::to_string(low) + " to " +
                             std::to_string(high) + " (" + usage_ + ")"};
        return *n;
    }
    bool isNumber(std::size_t i) const { return !tokens_[i].quoted && wholeNumber(tokens_[i].text).has_value(); }
    // The usage follows the reason in brackets, so the error also shows how the line is written.
    [[noreturn]] void refuse(const std::string& why) const { throw Unreadable{why + " (" + usage_ + ")"}; }

private:
    std::span<const Token> tokens_;
    std::string usage_;
};

// The line a step came from, as failures and leftovers name it.
struct Where {
    int line = 0;
    std::string source;
    std::string said() const { return "line " + std::to_string(line) + ": " + source; }
};

Load onWindow(std::function<void(ui::WindowScript&)> act)
{
    // The window is looked up when the step is loaded, with the caption in force at that point of
    // the script, and not when the line is read.
    return [act = std::move(act)](Loading& l) { act(l.place.rt.window(l.caption)); };
}

// A check made when the window's script comes to it, that is when the window next waits for
// the user after the actions before it.
Load windowCheck(const Where& at, std::function<Found(RunPlace&, const ui::WindowModel&)> check, bool describeWindow)
{
    // The inner function runs later, while the program is running, and holds place by reference,
    // so the RunPlace must live until the windows are done. The position and the check are copied
    // into it.
    return [at, check = std::move(check), describeWindow](Loading& l) {
        RunPlace& place = l.place;
        l.place.rt.window(l.caption).inspect(
            [at, check, describeWindow, &place](const ui::WindowModel& w) {
                // A check that finds something ends the run by throwing, with the script line
                // first, then what was found and, where it helps, the window's contents.
                if (Found f = check(place, w))
                    throw ui::ScriptFailure(at.said() + "\nfailed: " + *f + "\n" + (describeWindow ? w.describe() : ""));
            },
            at.said());
    };
}

ui::Key keyNamed(const Args& a, std::size_t i)
{
    // Goes through the enumeration from Enter to F12 and compares names, so it relies on the order
    // of ui::Key. A key outside that span cannot be named in a script. The list in the refusal is
    // written by hand.
    for (int k = int(ui::Key::Enter); k <= int(ui::Key::F12); ++k)
        if (a.isWord(i, ui::keyName(ui::Key(k)))) return ui::Key(k);
    a.refuse("\"" + a.text(i) + "\" is not a key: Enter, Ctrl+Enter, Esc, Tab, Insert, Delete, Up, Down, PgUp, PgDn, "
             "Ctrl+PgUp, Ctrl+PgDn, Ctrl+' or F1 to F12");
}

ui::Button buttonNamed(const Args& a, std::size_t i)
{
    // The names come from ui::buttonName, and case does not matter: both ok and OK are found.
    for (ui::Button b : {ui::Ok, ui::Yes, ui::No, ui::Abort, ui::Retry, ui::Ignore, ui::Cancel})
        if (a.isWord(i, ui::buttonName(b))) return b;
    a.refuse("\"" + a.text(i) + "\" is not a button: OK, Yes, No, Abort, Retry, Ignore or Cancel");
}

ui::EventKind scrollNamed(const Args& a, std::size_t i)
{
    constexpr std::array<std::pair<const char*, ui::EventKind>, 6> moves{{
        {"up", ui::EventKind::ScrollUp},
        {"down", ui::EventKind::ScrollDown},
        {"pgup", ui::EventKind::PageUp},
        {"pgdn", ui::EventKind::PageDown},
        {"top", ui::EventKind::ScrollTop},
        {"bottom", ui::EventKind::ScrollBottom},
    }};
    for (const auto& [name, kind] : moves)
        if (a.isWord(i, name)) return kind;
    a.refuse("\"" + a.text(i) + "\" is not a scroll: up, down, pgup, pgdn, top or bottom");
}

// A file or folder dialog's answer: a path (relative: in the program folder) or `cancel`.
std::optional<std::filesystem::path> pathOrCancel(const Args& a, std::size_t i)
{
    if (a.isWord(i, "cancel")) return std::nullopt;
    if (a.text(i).empty()) a.refuse("a path is not blank");
    return std::filesystem::path(a.text(i));
}

// One entry ties a line's name to its usage, its argument limits and the function that builds its
// step. That function can be a plain pointer because the lambdas in the table capture nothing;
// what a step needs is captured by the function it returns.
struct Verb {
    const char* name;   // one word, or "expect" and the thing checked
    const char* usage;  // how the line is written
    // Both limits are inclusive. A build function may read the first least arguments freely and
    // has to test size() before it reads an optional one.
    int least, most;    // arguments after the name
    Load (*build)(const Args&, const Where&);
};

// An upper limit for rows and ticks that fits an int.
constexpr long manyTimes = 1000000;

// Every line of the language, one entry each.
const std::array kVerbs = std::to_array<Verb>({
    // Which windows the lines below are for.
    {"frame", "frame", 0, 0, [](const Args&, const Where&) -> Load {
         // Loads no action; it only changes the caption, so the lines below go to the frame until
         // another frame or window line comes.
         return [](Loading& l) { l.caption = l.frameCaption; };
     }},
    {"window", "window CAPTION", 1, 1, [](const Args& a, const Where&) -> Load {
         return [caption = a.text(0)](Loading& l) {
             l.caption = caption;
             l.place.rt.window(caption);  // a window that only shows progress needs no action
         };
     }},

    // What the user does in the window.
    {"menu", "menu \"File > New Tourney\"", 1, 1, [](const Args& a, const Where&) {
         return onWindow([t = a.target(0)](ui::WindowScript& w) { w.menu(t); });
     }},
    {"type", "type CONTROL TEXT", 2, 2, [](const Args& a, const Where&) {
         return onWindow([t = a.target(0), s = a.text(1)](ui::WindowScript& w) { w.type(t, s); });
     }},
    {"choose", "choose RADIO, or choose OPTION RADIO", 1, 2, [](const Args& a, const Where&) {
         // One argument is the radio itself. With two, the first is the option group and the
         // second the radio's text within it, so the second cannot be an id.
         if (a.size() == 1) return onWindow([t = a.target(0)](ui::WindowScript& w) { w.choose(t); });
         return onWindow([t = a.target(0), r = a.text(1)](ui::WindowScript& w) { w.choose(t, r); });
     }},
    {"check", "check BOX", 1, 1, [](const Args& a, const Where&) {
         return onWindow([t = a.target(0)](ui::WindowScript& w) { w.check(t, true); });
     }},
    {"uncheck", "uncheck BOX", 1, 1, [](const Args& a, const Where&) {
         return onWindow([t = a.target(0)](ui::WindowScript& w) { w.check(t, false); });
     }},
    {"press", "press BUTTON", 1, 1, [](const Args& a, const Where&) {
         return onWindow([t = a.target(0)](ui::WindowScript& w) { w.press(t); });
     }},
    {"focus", "focus CONTROL", 1, 1, [](const Args& a, const Where&) {
         return onWindow([t = a.target(0)](ui::WindowScript& w) { w.focus(t); });
     }},
    {"select", "select LIST ROW", 2, 2, [](const Args& a, const Where&) {
         return onWindow([t = a.target(0), r = int(a.number(1, 1, manyTimes))](ui::WindowScript& w) { w.selectRow(t, r); });
     }},
    {"double-click", "double-click LIST ROW", 2, 2, [](const Args& a, const Where&) {
         return onWindow([t = a.target(0), r = int(a.number(1, 1, manyTimes))](ui::WindowScript& w) { w.doubleClick(t, r); });
     }},
    {"right-click", "right-click CONTROL [ROW]", 1, 2, [](const Args& a, const Where&) {
         // Row 0 stands for no row given, since a row written in the script is at least 1.
         const int row = a.size() > 1 ? int(a.number(1, 1, manyTimes)) : 0;
         return onWindow([t = a.target(0), row](ui::WindowScript& w) { w.rightClick(t, row); });
     }},
    {"click", "click [left | double | right]", 0, 1, [](const Args& a, const Where&) {
         ui::Key k = ui::Key::MouseLeft;
         if (a.size() == 1) {
             if (a.isWord(0, "double"))
                 k = ui::Key::MouseLeft2;
             else if (a.isWord(0, "right"))
                 k = ui::Key::MouseRight;
             else if (!a.isWord(0, "left"))
                 a.refuse("a click is left, double or right");
         }
         return onWindow([k](ui::WindowScript& w) { w.click(k); });
     }},
    {"key", "key [CONTROL] KEY", 1, 2, [](const Args& a, const Where&) {
         // The key is the last argument in both forms: index 0 in key Enter, index 1 in key #12
         // Down.
         const ui::Key k = keyNamed(a, a.size() - 1);
         if (a.size() == 1) return onWindow([k](ui::WindowScript& w) { w.key(k); });
         return onWindow([t = a.target(0), k](ui::WindowScript& w) { w.key(t, k); });
     }},
    {"char", "char CONTROL CHARACTER", 2, 2, [](const Args& a, const Where&) {
         const std::string& c = a.text(1);
         std::u32string one;
         // Counts characters, not bytes: é is two bytes in UTF-8 but one character. next moves at
         // forward, and an empty text gives none and is refused.
         for (std::size_t at = 0; at < c.size();) one.push_back(text::next(c, at));
         if (one.size() != 1) a.refuse("one character, not \"" + c + "\"");
         return onWindow([t = a.target(0), ch = one.front()](ui::WindowScript& w) { w.typeChar(t, ch); });
     }},
    {"scroll", "scroll LIST up|down|pgup|pgdn|top|bottom", 2, 2, [](const Args& a, const Where&) {
         return onWindow([t = a.target(0), k = scrollNamed(a, 1)](ui::WindowScript& w) { w.scroll(t, k); });
     }},
    {"drag", "drag LIST THUMB (0 to 100)", 2, 2, [](const Args& a, const Where&) {
         return onWindow([t = a.target(0), n = int(a.number(1, 0, 100))](ui::WindowScript& w) { w.drag(t, n); });
     }},
    {"choose-item", "choose-item LIST ITEM", 2, 2, [](const Args& a, const Where&) {
         return onWindow([t = a.target(0), s = a.text(1)](ui::WindowScript& w) { w.chooseItem(t, s); });
     }},
    {"tab", "tab TAB", 1, 1, [](const Args& a, const Where&) {
         return onWindow([t = a.target(0)](ui::WindowScript& w) { w.showTab(t); });
     }},
    {"close", "close", 0, 0, [](const Args&, const Where&) {
         return onWindow([](ui::WindowScript& w) { w.closeBox(); });
     }},
    {"tick", "tick [TIMES]", 0, 1, [](const Args& a, const Where&) {
         const int n = a.size() > 0 ? int(a.number(0, 1, manyTimes)) : 1;
         return onWindow([n](ui::WindowScript& w) { w.tick(n); });
     }},
    {"wait", "wait HUNDREDTHS", 1, 1, [](const Args& a, const Where&) {
         // The limit is 366 days in hundredths of a second, 3162240000. That is beyond a 32-bit
         // int, so the number stays a long.
         return onWindow([n = a.number(0, 1, 100L * 60 * 60 * 24 * 366)](ui::WindowScript& w) { w.wait(n); });
     }},
    // For a test that runs a second station beside this one: the window waits, in real time,
    // until another program has made the file (the only step that waits on the world).
    {"await-file", "await-file PATH", 1, 1, [](const Args& a, const Where& at) -> Load {
         return [at, f = std::filesystem::path(a.text(0))](Loading& l) {
             // The wait is placed in the window's script as an inspection, so it starts after the
             // actions before it. It looks for the file every 5 milliseconds and blocks the
             // program meanwhile.
             l.place.rt.window(l.caption).inspect(
                 [file = l.place.inFolder(f)](const ui::WindowModel&) {
                     while (!std::filesystem::exists(file)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                 },
                 at.said());
         };
     }},
    {"write-file", "write-file PATH TEXT", 2, 2, [](const Args& a, const Where& at) -> Load {
         // The escapes are decoded while the script is read, so a bad \x is reported as an
         // unreadable line and not in the middle of a run.
         const std::optional<std::string> bytes = escapedBytes(a.text(1));
         if (!bytes) a.refuse("\\x takes two hex digits: \\x92");
         return [at, f = std::filesystem::path(a.text(0)), b = *bytes](Loading& l) {
             l.place.rt.window(l.caption).inspect(
                 [at, file = l.place.inFolder(f), b](const ui::WindowModel&) {
                     std::error_code e;
                     std::filesystem::create_directories(file.parent_path(), e);
                     std::ofstream out(file, std::ios::binary | std::ios::trunc);
                     out << b;
                     // Closing before the test lets an error from the last buffered bytes count as
                     // a failure.
                     out.close();
                     if (e || !out) throw ui::ScriptFailure(at.said() + "\nfailed: " + file.string() + " cannot be written");
                 },
                 at.said());
         };
     }},
    {"tick-until-closed", "tick-until-closed [LIMIT]", 0, 1, [](const Args& a, const Where&) {
         // Without a limit in the script, 10000 is passed as the largest number of ticks.
         const int n = a.size() > 0 ? int(a.number(0, 1, manyTimes)) : 10000;
         return onWindow([n](ui::WindowScript& w) { w.tickUntilClosed(n); });
     }},
    {"resize", "resize WIDTH HEIGHT", 2, 2, [](const Args& a, const Where&) {
         return onWindow([x = int(a.number(0, 1, 10000)), y = int(a.number(1, 1, 10000))](ui::WindowScript& w) {
             w.resize(x, y);
         });
     }},
    {"lines", "lines LIST LINES", 2, 2, [](const Args& a, const Where&) {
         return onWindow([t = a.target(0), n = int(a.number(1, 1, 1000))](ui::WindowScript& w) { w.setLines(t, n); });
     }},
    {"popup", "popup ITEM (its number or its text)", 1, 1, [](const Args& a, const Where&) {
         // An unquoted number is the item's position. An item whose text is a number has to be
         // quoted: popup "3".
         if (a.isNumber(0)) return onWindow([n = int(a.number(0, 1, 1000))](ui::WindowScript& w) { w.popup(n); });
         return onWindow([s = a.text(0)](ui::WindowScript& w) { w.popup(s); });
     }},
    {"dismiss-popup", "dismiss-popup", 0, 0, [](const Args&, const Where&) {
         return onWindow([](ui::WindowScript& w) { w.dismissPopup(); });
     }},

    // Checks, made when the window comes to them.
    {"expect caption", "expect caption TEXT", 1, 1, [](const Args& a, const Where& at) {
         return windowCheck(at, [s = a.text(0)](RunPlace& p, const ui::WindowModel& w) { return CheckCaption(p, w, s); },
                            true);
     }},
    {"expect field", "expect field CONTROL TEXT", 2, 2, [](const Args& a, const Where& at) {
         return windowCheck(at,
                            [t = a.target(0), s = a.text(1)](RunPlace& p, const ui::WindowModel& w) {
                                return CheckField(p, w, t, s);
                            },
                            true);
     }},
    {"expect row", "expect row \"CELL | CELL\"", 1, 1, [](const Args& a, const Where& at) {
         return windowCheck(at, [s = a.text(0)](RunPlace& p, const ui::WindowModel& w) { return CheckRow(p, w, s); },
                            true);
     }},
    {"expect message", "expect message CAPTION TEXT", 2, 2, [](const Args& a, const Where& at) {
         // The last argument is false because the messages are kept by the runtime; the window's
         // contents would not explain the failure.
         return windowCheck(at,
                            [c = a.text(0), s = a.text(1)](RunPlace& p, const ui::WindowModel&) {
                                return CheckMessage(p, c, s);
                            },
                            false);
     }},
    {"expect file", "expect file PATH", 1, 1, [](const Args& a, const Where& at) {
         return windowCheck(at,
                            [f = std::filesystem::path(a.text(0))](RunPlace& p, const ui::WindowModel&) {
                                return CheckFile(p, f, true);
                            },
                            false);
     }},
    {"expect no-file", "expect no-file PATH", 1, 1, [](const Args& a, const Where& at) {
         return windowCheck(at,
                            [f = std::filesystem::path(a.text(0))](RunPlace& p, const ui::WindowModel&) {
                                return CheckFile(p, f, false);
                            },
                            false);
     }},
    {"expect line", "expect line FILE TEXT", 2, 2, [](const Args& a, const Where& at) {
         return windowCheck(at,
                            [f = std::filesystem::path(a.text(0)), s = a.text(1)](RunPlace& p, const ui::WindowModel&) {
                                return CheckLine(p, f, s);
                            },
                            false);
     }},
    {"expect printed", "expect printed TEXT", 1, 1, [](const Args& a, const Where& at) {
         return windowCheck(at, [s = a.text(0)](RunPlace& p, const ui::WindowModel&) { return CheckPrinted(p, s); },
                            false);
     }},

    // Answers, taken in order by the message boxes and dialogs with that caption or title.
    {"message", "message CAPTION BUTTON", 2, 2, [](const Args& a, const Where&) -> Load {
         // An answer goes to the runtime under its own caption, so the window set by frame or
         // window does not matter here.
         return [c = a.text(0), b = buttonNamed(a, 1)](Loading& l) { l.place.rt.message(c).answer(b); };
     }},
    {"file", "file TITLE PATH, or file TITLE cancel", 2, 2, [](const Args& a, const Where&) -> Load {
         return [t = a.text(0), p = pathOrCancel(a, 1)](Loading& l) {
             if (p)
                 l.place.rt.fileDialog(t).choose(l.place.inFolder(*p));
             else
                 l.place.rt.fileDialog(t).cancel();
         };
     }},
    {"folder", "folder TITLE PATH, or folder TITLE cancel", 2, 2, [](const Args& a, const Where&) -> Load {
         return [t = a.text(0), p = pathOrCancel(a, 1)](Loading& l) {
             if (p)
                 l.place.rt.folderDialog(t).choose(l.place.inFolder(*p));
             else
                 l.place.rt.folderDialog(t).cancel();
         };
     }},
    {"printer", "printer NAME [COPIES], or printer cancel", 1, 2, [](const Args& a, const Where&) -> Load {
         // Only the unquoted word cancels; printer "cancel" chooses a printer of that name.
         if (a.size() == 1 && a.isWord(0, "cancel"))
             return [](Loading& l) { l.place.rt.answerPrinterSetup(std::nullopt); };
         ui::PrinterSettings chosen{.printerName = a.text(0),
                                    .copies = a.size() > 1 ? int(a.number(1, 1, 999)) : 1};
         return [chosen](Loading& l) { l.place.rt.answerPrinterSetup(chosen); };
     }},
    {"pdf-printer", "pdf-printer PATH [COPIES]", 1, 2, [](const Args& a, const Where&) -> Load {
         if (a.text(0).empty()) a.refuse("a path is not blank");
         const int copies = a.size() > 1 ? int(a.number(1, 1, 999)) : 1;
         return [p = a.text(0), copies](Loading& l) {
             // Sets the file instead of a printer's name. A relative path is placed in the program
             // folder when the step is loaded.
             l.place.rt.answerPrinterSetup(ui::PrinterSettings{.copies = copies, .pdfFile = l.place.inFolder(p)});
         };
     }},
});

const Verb* findVerb(const std::vector<Token>& tokens, std::size_t& used)
{
    // The two-word form needs both words unquoted, so expect caption is looked up as one name with
    // used at 2. The tokens must not be empty.
    const bool expect = !tokens[0].quoted && tokens[0].text == "expect" && tokens.size() > 1 && !tokens[1].quoted;
    const std::string name = expect ? "expect " + tokens[1].text : tokens[0].text;
    // Set even when no entry is found, because ReadScript uses it to quote the words that were not
    // understood.
    used = expect ? 2 : 1;
    if (tokens[0].quoted) return nullptr;
    // Names are compared exactly, so Press is not found although keywords among the arguments
    // ignore case.
    for (const Verb& v : kVerbs)
        if (name == v.name) return &v;
    return nullptr;
}

std::string knownWords()
{
    // clock and seed are added by hand because ReadScript handles them itself; the other words
    // come from the table, so a new entry shows up in the message without further work.
    std::string out = "clock, seed";
    for (const Verb& v : kVerbs) out += std::string(", ") + v.name;
    return out;
}

}  // namespace

std::optional<std::pair<long, long>> ReadClock(std::string_view date, std::string_view time)
{
    // yyyy-mm-dd
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
    const std::optional<long> y = wholeNumber(date.substr(0, 4)), m = wholeNumber(date.substr(5, 2)),
                              d = wholeNumber(date.substr(8, 2));
    if (!y || !m || !d || !ui::isRealDate(int(*y), int(*m), int(*d))) return std::nullopt;
    // Lets only digits and colons through to ui::readTime, so 08:30 goes on, while 8.30am and an
    // empty time are refused whatever readTime would make of them.
    if (time.empty() || time.find_first_not_of("0123456789:") != std::string_view::npos) return std::nullopt;
    const std::optional<long> t = ui::readTime(time);
    if (!t) return std::nullopt;
    // The pair is the day number followed by the time as ui::readTime gives it, in the order in
    // which script.day and script.time are filled.
    return std::pair{ui::dayNumber(int(*y), int(*m), int(*d)), *t};
}

Script ReadScript(std::string_view text)
{
    Script script;
    // Left in place, the mark would become part of the first word, and that line would not be
    // recognised.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark
    bool acting = false;  // a line other than a setting came
    int number = 0;
    // A last line without \n is read as well, because end then falls on the end of the text. For
    // "a\n" the rounds start at 0 and 2; the second finds an empty line, and start becomes 3,
    // which ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank lines and comments are counted too, so the numbers in messages agree with those of
        // an editor.
        ++number;
        while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
        while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
        // A # opens a comment only as the first character of a line; further on it can begin an id
        // such as #12.
        if (line.empty() || line.front() == '#') continue;
        try {
            const std::vector<Token> tokens = tokensOf(line);
            // There is a first token because blank lines were skipped above.
            const Token& first = tokens.front();
            if (!first.quoted && (first.text == "clock" || first.text == "seed")) {
                // The settings belong to the whole run, so they must stand before the first step.
                // A line that could not be read does not count as an action.
                if (acting) throw Unreadable{first.text + " goes before the first action"};
                if (first.text == "clock") {
                    std::optional<std::pair<long, long>> at;
                    if (tokens.size() == 3) at = ReadClock(tokens[1].text, tokens[2].text);
                    if (!at) throw Unreadable{"a clock is a real date and time: clock 2024-03-02 08:30"};
                    script.day = at->first;
                    script.time = at->second;
                } else {
                    const Args a{std::span<const Token>(tokens).subspan(1), "seed NUMBER"};
                    if (a.size() != 1) a.refuse("a seed is one number");
                    script.seed = unsigned(a.number(0, 0, 4294967295L));
                }
                continue;
            }
            std::size_t used = 0;
            const Verb* verb = findVerb(tokens, used);
            if (!verb) {
                const std::string said = used == 2 ? tokens[0].text + " " + tokens[1].text : first.text;
                throw Unreadable{"\"" + said + "\" is not a word of the language; a line starts with one of: " +
                                 knownWords()};
            }
            const Args args{std::span<const Token>(tokens).subspan(used), verb->usage};
            // Checked before build, which relies on it. type with one argument gives "type takes 2
            // arguments, not 1", and click with two gives "click takes 0 to 1 arguments, not 2".
            if (int(args.size()) < verb->least || int(args.size()) > verb->most)
                args.refuse(std::string(verb->name) + " takes " +
                            (verb->least == verb->most ? std::to_string(verb->least)
                                                       : std::to_string(verb->least) + " to " + std::to_string(verb->most)) +
                            " arguments, not " + std::to_string(args.size()));
            // The line is copied into a string because it is only a view of the caller's text,
            // while the step keeps it for later messages.
            const Where at{number, std::string(line)};
            // build runs before anything is added, so a line it refuses leaves no step behind and
            // does not set acting.
            script.steps.push_back({number, at.source, verb->build(args, at)});
            acting = true;
        } catch (const Unreadable& u) {
            // The loop goes on after an error, so one reading reports every unreadable line. Steps
            // from good lines are still in the script, and the caller has to look at errors before
            // it runs them.
            script.errors.push_back("line " + std::to_string(number) + ": " + u.why);
        }
    }
    return script;
}

}  // namespace krv7script
