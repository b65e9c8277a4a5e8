// A Shell for tests: remembers every address it was asked to open.
#pragma once

#include "shell/shell.h"

#include <string>
#include <vector>

namespace shell {

class RecordingShell : public Shell {
public:
    OpenResult open(const std::string& addressOrPath) override
    {
        opened.push_back(addressOrPath);
        return answer;
    }

    std::vector<std::string> opened;
    OpenResult answer;  // what open() returns
};

}  // namespace shell
