/*
 * Puts files into stream mode and later flushes just those that accepted it, remembering the first
 * flush that fails.
 */
#include "reports/bracket_pages/streamed_reads.h"

namespace reports {

StreamedReads::StreamedReads(std::initializer_list<kf::FileBase*> files)
{
    for (kf::FileBase* f : files)
        if (f->stream() == kf::Ok) streaming_.push_back(f);
}

kf::FileBase* StreamedReads::end()
{
    kf::FileBase* failed = nullptr;
    for (kf::FileBase* f : streaming_)
        if (f->flush() != kf::Ok && !failed) failed = f;
    // Emptied so that the destructor, running after an explicit end(), flushes nothing again.
    streaming_.clear();
    return failed;
}

}  // namespace reports
