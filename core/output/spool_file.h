// ShowBrackets as the spool of one printed output: created empty, held through its use
// counter and appended to in one stream, then closed and removed on every road out.
//
//   SpoolFile spool(app);
//   if (!spool.create()) return;                 // reported
//   app.ShowBrackets.rec.BIG_LINE = "Line 1";
//   spool.append();                              // SHO:NUM 1
//   if (!spool.finish()) return;                 // reported: nothing to print
//   PrintSpoolLines(app);
//   // closed and removed here
#pragma once

#include "core/app/app.h"

namespace core {

class SpoolFile {
public:
    explicit SpoolFile(App& app) : app_(app) {}
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    // Creates the spool empty and opens it for appending, its buffer cleared. A spool that an
    // earlier run left open or on disk is closed and replaced, so no old line can print with
    // the new ones. False after message 30 naming the file.
    bool create();
    // Appends the buffer as the next line (SHO:NUM one higher). After the first failure nothing
    // more is appended and false is returned; finish() reports it.
    bool append();
    // Commits the lines; false, after message 30, when any append or the commit failed.
    bool finish();

private:
    bool fail();

    App& app_;
    bool created_ = false;
    bool failed_ = false;
};

}  // namespace core
