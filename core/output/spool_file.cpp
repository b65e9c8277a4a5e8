/*
 * Runs the application's shared ShowBrackets file through create, append and finish; the first
 * failed append blocks the later ones, and the destructor removes the file whatever the outcome.
 */
#include "core/output/spool_file.h"

#include "core/app/standard_messages.h"

namespace core {

SpoolFile::~SpoolFile()
{
    if (!created_) return;
    app_.ShowBrackets.close();
    app_.ShowBrackets.useCount = 0;
    // A spool left behind does no harm: the next output creates it anew.
    static_cast<void>(app_.session.remove(app_.ShowBrackets.name()));
}

bool SpoolFile::create()
{
    app_.ShowBrackets.close();
    app_.ShowBrackets.useCount = 0;
    // Set before the attempt, so that a create or open failing halfway is still cleaned up by the
    // destructor.
    created_ = true;
    if (app_.ShowBrackets.create() != kf::Ok || app_.ShowBrackets.open(kf::Standard) != kf::Ok ||
        app_.ShowBrackets.stream() != kf::Ok) {
        SaveFileError(app_);
        app_.ShowBrackets.close();
        ShowStandardMessageFor(app_, 30, app_.ShowBrackets.name().string());
        return false;
    }
    app_.ShowBrackets.useCount = 1;
    app_.ShowBrackets.clearBuffer();
    return true;
}

bool SpoolFile::append()
{
    if (failed_) return false;
    ++app_.ShowBrackets.rec.NUM;
    if (app_.ShowBrackets.add() == kf::Ok) return true;
    SaveFileError(app_);
    failed_ = true;
    return false;
}

bool SpoolFile::finish()
{
    if (!failed_ && app_.ShowBrackets.flush() == kf::Ok) return true;
    // A failed append() has already saved its error and flush() was then skipped, so saving again
    // could replace the real cause.
    if (!failed_) SaveFileError(app_);
    ShowStandardMessageFor(app_, 30, app_.ShowBrackets.name().string());
    return false;
}

}  // namespace core
