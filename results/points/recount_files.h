// The files of a recount from the results (team scores, won-lost records) and its writes into
// one of them, whole or not at all. The files are taken through their use counters, opened
// plainly when no one holds them. The writes run in a transaction of their own, or, when the
// caller already holds the written file in a stream or a transaction, in the caller's, which
// the caller then commits. The first failure rolls the writes back; its message is shown once,
// by report(), when the caller's windows are closed.
#pragma once

#include "core/app/open_data_file.h"
#include "core/saves/framed_transaction.h"
#include "results/advancing/step_files.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace results {

class RecountFiles {
public:
    RecountFiles(core::App& app, kf::FileBase& written, WriteProbe probe);
    ~RecountFiles();
    RecountFiles(const RecountFiles&) = delete;
    RecountFiles& operator=(const RecountFiles&) = delete;

    // Takes the file through its use counter; false (message 30 to come) when it cannot be opened.
    template <class R>
    bool take(core::DataFile<R>& file)
    {
        uses_.push_back(std::make_unique<core::FileUse>(app_, file, core::FileUse::Directly));
        return file.isOpen() || fail(30, file.name().string());
    }

    // Frames the writes; false (message 34 to come) when no transaction can start.
    bool begin();
    // Rewrites the written file's current record from its buffer; false (message 15 to come).
    bool write();
    // After a walk that ended in an error, not at the end of its file; false (message 35 to come).
    bool readFailed(kf::FileBase& file);
    // A value the written file's field cannot hold; false (message 15 to come).
    bool doesNotFit(const std::string& what);
    // Commits the writes when they are this recount's own; false (message 15 to come).
    bool commit();

    // The failure's message, once.
    void report();

private:
    bool fail(long message, std::string text);
    bool failWith(long message, std::string text, kf::Error error);

    core::App& app_;
    kf::FileBase& written_;
    WriteProbe probe_;
    core::FramedTransaction framed_;
    bool joined_ = false;
    std::vector<std::unique_ptr<core::FileUse>> uses_;
    struct Failure {
        long message;
        std::string text;
    };
    std::optional<Failure> failure_;
};

}  // namespace results
