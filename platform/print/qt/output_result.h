// The outcome of sending a document somewhere: ok, or the reason it failed, in words
// fit for a message box. Problems that did not stop the output (a picture file that
// could not be read) are listed as warnings.
#pragma once

#include <string>
#include <vector>

namespace print {

struct [[nodiscard]] OutputResult {
    bool ok = true;
    std::string message;
    std::vector<std::string> warnings;

    explicit operator bool() const { return ok; }
    static OutputResult failure(std::string why) { return {false, std::move(why), {}}; }
};

}  // namespace print
