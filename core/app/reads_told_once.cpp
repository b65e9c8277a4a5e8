/*
 * Turns read codes into found or not found, showing a message for the first real failure only.
 */
#include "core/app/reads_told_once.h"

#include "core/app/standard_messages.h"

namespace core {

bool ReadsToldOnce::found(kf::FileBase& file, int code)
{
    if (code == kf::Ok) return true;
    if (code != kf::NotFound && code != kf::NoRecord && !failed_) {
        failed_ = true;
        ShowRetrievalError(app_, file.label());
    }
    return false;
}

}  // namespace core
