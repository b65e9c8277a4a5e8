// The reads and writes of one step of the results subsystem (a result entered, the start pass,
// a queue rebuilt): each one checked, the first failure kept with the label of its file so the
// step ends there and its caller can roll back and report it, and each write shown first to an
// optional probe.
#pragma once

#include "core/app/app.h"

#include <functional>
#include <optional>
#include <string>

namespace results {

// Sees every write before it is made, and the commit (file nullptr). A non-zero answer fails
// that write with that error code. Tests fail or interrupt a step at a chosen write with it.
using WriteProbe = std::function<int(const kf::FileBase* file)>;

struct StepFailure {
    kf::Error error;
    std::string label;  // of the file that failed
};

// What a step answers when it refuses to go on though no file failed (StepFiles::refuse): the
// caller rolls back and shows the refusal instead of a file error.
inline constexpr int StepRefused = -1;

struct StepRefusal {
    std::string caption;
    std::string text;
};

class StepFiles {
public:
    explicit StepFiles(core::App& app, WriteProbe probe = {});

    core::App& app() const { return app_; }

    // Slot (match, side) of the weight class in the Weights buffer, into the xRef buffer.
    int readSlot(int match, int side);
    // The match record of the weight class in the Weights buffer, into the Results buffer.
    int readMatch(int match);
    // The weight class of the match in the Results buffer, into the Weights buffer (opening
    // Weights for the read when no one holds it).
    int readMatchWeight();
    // Rewrites the current record of the file from its buffer.
    int write(kf::FileBase& file);
    // Rewrites at once, from the file's buffer, the named fields of the records a walk of `key`
    // from the buffer's values reads while its first `shared` components hold (one write).
    int writeEvery(kf::FileBase& file, const kf::KeyDecl& key, std::size_t shared,
                   std::initializer_list<std::string_view> fields);
    // Commits the session's transaction.
    int commit();

    // After a failed operation on `file`: keeps the layer's error (only the first failure of
    // the step is kept) and returns its code.
    int fail(kf::FileBase& file);
    int fail(kf::FileBase& file, kf::Error error);

    // Ends the step without a file error: keeps the refusal for the caller and returns StepRefused.
    int refuse(std::string caption, std::string text);

    const std::optional<StepFailure>& failure() const { return failure_; }
    const std::optional<StepRefusal>& refusal() const { return refusal_; }
    // Rolls the transaction back and keeps the failure for the next standard message, which
    // the caller shows once its buffers are back as they were.
    void rollBack();

private:
    core::App& app_;
    WriteProbe probe_;
    std::optional<StepFailure> failure_;
    std::optional<StepRefusal> refusal_;
};

// Keeps the Results buffer and walking place while a routine reads other matches, and puts
// both back on every road out, so a walk over Results goes on where it was.
class KeptResults {
public:
    explicit KeptResults(core::App& app)
        : file_(app.Results), record_(app.Results.rec), place_(app.Results.savePlace())
    {
    }
    ~KeptResults()
    {
        file_.restorePlace(place_);
        file_.rec = record_;
    }
    KeptResults(const KeptResults&) = delete;
    KeptResults& operator=(const KeptResults&) = delete;

    const records::Results& record() const { return record_; }

private:
    core::DataFile<records::Results>& file_;
    records::Results record_;
    kf::Place place_;
};

// The same for any file: its buffer and walking place, put back on every road out, so a
// caller's record and walk survive a routine that reads other records of the file.
template <class R>
class KeptRecord {
public:
    explicit KeptRecord(core::DataFile<R>& file) : file_(file), record_(file.rec), place_(file.savePlace()) {}
    ~KeptRecord()
    {
        file_.restorePlace(place_);
        file_.rec = record_;
    }
    KeptRecord(const KeptRecord&) = delete;
    KeptRecord& operator=(const KeptRecord&) = delete;

private:
    core::DataFile<R>& file_;
    R record_;
    kf::Place place_;
};

}  // namespace results
