// The krv7-script language: a script is read whole into steps before anything runs, each
// step one line that loads one action, check or answer into the scripted runtime. The
// language is described in docs/krv7-script.md.
//
//   krv7script::Script s = krv7script::ReadScript(text);
//   if (!s.errors.empty()) ...            // "line 4: ...", one per line that cannot be read
//   krv7script::RunScript(s, options);    // script_run.h
#pragma once

#include "script_checks.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krv7script {

// Where the lines are loaded: the run, and the caption of the windows the window lines are
// for (the frame until a `window` line names another). `frame` lines go back to the program's
// frame, by the caption it opens with.
struct Loading {
    RunPlace& place;
    std::string caption;
    std::string frameCaption;
};

struct Step {
    int line = 0;
    std::string source;  // the line as written, without its indent
    std::function<void(Loading&)> load;
};

struct Script {
    // The program's date (a day number) and time (hundredths since midnight) at the start.
    std::optional<long> day, time;
    std::optional<unsigned> seed;  // of the random draws
    std::vector<Step> steps;       // in line order
    std::vector<std::string> errors;
};

Script ReadScript(std::string_view text);

// "2024-03-02 08:30" (seconds may follow) as a day number and a time; nothing when it is not
// a real date and time.
std::optional<std::pair<long, long>> ReadClock(std::string_view date, std::string_view time);

}  // namespace krv7script
