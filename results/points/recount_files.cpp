/*
 * Carries the writes of one recount through to a commit or a rollback. Each step returns true to
 * go on; whatever goes wrong passes through fail, which records the failure, abandons the writes
 * and returns false, so a caller can chain the steps with && and then call report.
 */
#include "results/points/recount_files.h"

#include "core/app/standard_messages.h"

namespace results {

RecountFiles::RecountFiles(core::App& app, kf::FileBase& written, WriteProbe probe)
    : app_(app), written_(written), probe_(std::move(probe)), framed_(app)
{
}

// The writes end before the files are given back: a transaction still open when its file
// closes would be lost with it.
RecountFiles::~RecountFiles()
{
    // Members are destroyed in reverse order of declaration, so without this call uses_ would go
    // before framed_.
    framed_.abandon();
    while (!uses_.empty()) uses_.pop_back();
}

bool RecountFiles::begin()
{
    // Asked before framed_ begins and then kept, because commit relies on it to leave a caller's
    // transaction open.
    joined_ = written_.writesHeld();
    if (joined_) return true;
    return framed_.begin({&written_}) == kf::Ok || fail(34, written_.label());
}

bool RecountFiles::write()
{
    if (probe_)
        if (const int e = probe_(&written_); e != kf::Ok)
            return failWith(15, written_.label(), kf::Error{e, kf::codeText(e), 0, {}, {}});
    return written_.put() == kf::Ok || fail(15, written_.label());
}

bool RecountFiles::readFailed(kf::FileBase& file)
{
    return fail(35, file.label());
}

bool RecountFiles::doesNotFit(const std::string& what)
{
    return failWith(15, written_.label(),
                    kf::Error{kf::BadLayout, what + " does not fit its field in " + written_.label(), 0, {}, {}});
}

bool RecountFiles::commit()
{
    if (joined_) return true;
    // A null file tells the probe that this is the commit, not a record write.
    if (probe_)
        if (const int e = probe_(nullptr); e != kf::Ok)
            return failWith(15, written_.label(), kf::Error{e, kf::codeText(e), 0, {}, {}});
    return framed_.commit() == kf::Ok || fail(15, written_.label());
}

bool RecountFiles::fail(long message, std::string text)
{
    // Only the first failure is kept: the rollback after it must not overwrite its error.
    if (!failure_) {
        failure_ = Failure{message, std::move(text)};
        core::SaveFileError(app_);
    }
    // When joined, framed_ was never begun: ending the transaction is left to the caller.
    framed_.abandon();
    return false;
}

bool RecountFiles::failWith(long message, std::string text, kf::Error error)
{
    // Set before fail runs, since SaveFileError is called there.
    if (!failure_) app_.session.fail(std::move(error));
    return fail(message, std::move(text));
}

void RecountFiles::report()
{
    if (!failure_) return;
    if (failure_->message == 34)
        core::ShowStandardMessage(app_, 34, failure_->text, "Update");
    else
        core::ShowStandardMessageFor(app_, failure_->message, failure_->text);
    failure_.reset();
}

}  // namespace results
