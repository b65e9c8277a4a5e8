// The reads of a report that tell only their first failure, so a report over many records
// shows one message however many reads fail after it.
#pragma once

#include "core/app/app.h"

namespace core {

class ReadsToldOnce {
public:
    explicit ReadsToldOnce(App& app) : app_(app) {}

    // True when `code`, the answer of a read of `file`, is Ok. A read that finds nothing is no
    // failure; any other shows message 35 naming the file, the first time only.
    bool found(kf::FileBase& file, int code);
    // Whether a read failed other than by finding nothing.
    bool failed() const { return failed_; }

protected:
    App& app_;

private:
    bool failed_ = false;
};

}  // namespace core
