// A band report fed from a record reader, a batch at a time (see report_progress.h).
//
//   auto read = [&](Line& line) {
//       if (!spool.next(line)) return spool.atEnd() ? print::ReadResult::End : print::ReadResult::Failed;
//       return print::ReadResult::Record;
//   };
//   print::RecordFeed<Line> feed(report, spool.count(), read);
//   print::BatchDriver driver(feed, 25);
//
// The reader is called once ahead: a batch prints the record in hand, then reads the
// next, so a run of 25 records with 25 a tick ends on the first tick. The reader shows
// its own message for a failed read.
#pragma once

#include "print/report.h"
#include "print/report_progress.h"

#include <cstddef>
#include <functional>
#include <utility>

namespace print {

enum class ReadResult { Record, End, Failed };

template <class Record>
class RecordFeed final : public ReportRun {
public:
    using Reader = std::function<ReadResult(Record&)>;

    RecordFeed(Report<Record>& report, std::size_t total, Reader read)
        : report_(report), total_(total), read_(std::move(read))
    {
    }

    BatchProgress printBatch(std::size_t count) override
    {
        if (!started_) {
            started_ = true;
            take(read_(record_));
        }
        for (std::size_t i = 0; i < count && !finished_; ++i) {
            report_.print(record_);
            ++done_;
            take(read_(record_));
        }
        return {done_, total_, finished_, failed_};
    }

private:
    void take(ReadResult result)
    {
        finished_ = result != ReadResult::Record;
        failed_ = result == ReadResult::Failed;
    }

    Report<Record>& report_;
    std::size_t total_;
    Reader read_;
    Record record_{};
    bool started_ = false;
    bool finished_ = false;
    bool failed_ = false;
    std::size_t done_ = 0;
};

}  // namespace print
