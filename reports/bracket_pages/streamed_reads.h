// The tournament's files in stream mode while a drawing reads them, which spares a lock for
// every read; the streams end (flush) when the holder goes or end() is called. A file that
// cannot stream is read without it.
#pragma once

#include "core/app/app.h"

#include <initializer_list>
#include <vector>

namespace reports {

class StreamedReads {
public:
    StreamedReads(std::initializer_list<kf::FileBase*> files);
    ~StreamedReads() { end(); }
    StreamedReads(const StreamedReads&) = delete;
    StreamedReads& operator=(const StreamedReads&) = delete;

    // The first file whose stream could not be ended (its error kept by the layer), or nullptr.
    kf::FileBase* end();

private:
    std::vector<kf::FileBase*> streaming_;
};

}  // namespace reports
