// A Shell for tests: remembers every address it was asked to open, and how to tell each
// opener's end, which the test calls when it wants the opener to have ended.
#pragma once

#include "shell/shell.h"

#include <string>
#include <vector>

namespace shell {

class RecordingShell : public Shell {
public:
    OpenResult open(const std::string& addressOrPath, Ended ended) override
    {
        opened.push_back(addressOrPath);
        endings.push_back(std::move(ended));
        return answer;
    }

    std::vector<std::string> opened;
    std::vector<Ended> endings;  // one for each address opened, in order
    OpenResult answer;           // what open() returns
};

}  // namespace shell
