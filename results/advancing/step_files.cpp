/*
 * Carries out a step's reads and writes on the App's shared buffers and funnels their errors into
 * one kept failure. A read builds its key from the weight class or match already in another
 * buffer, so that buffer must be loaded first, and it replaces the record in its own. Errors go
 * through fail, which keeps the first one and returns a code the caller can stop on. A refusal is
 * kept apart from failures, and rollBack comes last, once the step is given up.
 */
#include "results/advancing/step_files.h"

#include "core/app/open_data_file.h"

namespace results {
namespace {

std::string sideName(int side)
{
    return side == records::Side::Top ? "top" : side == records::Side::Bottom ? "bottom" : "side " + std::to_string(side);
}

}  // namespace

StepFiles::StepFiles(core::App& app, WriteProbe probe) : app_(app), probe_(std::move(probe)) {}

int StepFiles::readSlot(int match, int side)
{
    auto& x = app_.xRef;
    x.rec.WTCLASS = app_.Weights.rec.CLASS.view();
    x.rec.MCH = kf::Byte(match);
    x.rec.TOPBOTTOM = kf::Byte(side);
    // The key holds bytes: a match or side beyond them names no slot at all.
    const bool named = match >= 1 && match <= 255 && side >= 0 && side <= 255;
    // The test uses the int arguments because the key fields are already narrowed: match 260 would
    // be cut to 4 and find another match's slot. Out of range, nothing is read, though the xRef
    // key fields have changed.
    const int e = named ? x.get(records::X_XCOMBO) : kf::NotFound;
    if (e == kf::NotFound)
        return fail(x, kf::Error{kf::NotFound,
                                 "Weight class " + app_.Weights.rec.CLASS.str() + " has no slot for the " + sideName(side) +
                                     " of match " + std::to_string(match),
                                 0, {}, {}});
    return e == kf::Ok ? e : fail(x);
}

int StepFiles::readMatch(int match)
{
    auto& r = app_.Results;
    r.rec.WTCLASS = app_.Weights.rec.CLASS.view();
    r.rec.MCH = kf::Short(match);
    const int e = r.get(records::RTL_WTMCHKEY);
    if (e == kf::NotFound)
        return fail(r, kf::Error{kf::NotFound,
                                 "Weight class " + app_.Weights.rec.CLASS.str() + " has no match " + std::to_string(match),
                                 0, {}, {}});
    return e == kf::Ok ? e : fail(r);
}

int StepFiles::readMatchWeight()
{
    auto& w = app_.Weights;
    core::FileUse weights(app_, w, core::FileUse::Directly);
    w.rec.CLASS = app_.Results.rec.WTCLASS.view();
    const int e = w.get(records::WT_WEIGHTKEY);
    if (e == kf::NotFound)
        return fail(w, kf::Error{kf::NotFound, "There is no weight class " + app_.Results.rec.WTCLASS.str(), 0, {}, {}});
    return e == kf::Ok ? e : fail(w);
}

// Needs the record to have been read first, since put rewrites the current one. A probe's code
// stops the write before put, and its error is built here because the file layer has none to
// report.
int StepFiles::write(kf::FileBase& file)
{
    if (probe_)
        if (const int e = probe_(&file); e != kf::Ok) return fail(file, kf::Error{e, kf::codeText(e), 0, {}, {}});
    return file.put() == kf::Ok ? kf::Ok : fail(file);
}

int StepFiles::writeEvery(kf::FileBase& file, const kf::KeyDecl& key, std::size_t shared,
                          std::initializer_list<std::string_view> fields)
{
    if (probe_)
        if (const int e = probe_(&file); e != kf::Ok) return fail(file, kf::Error{e, kf::codeText(e), 0, {}, {}});
    return file.putEvery(key, shared, fields) == kf::Ok ? kf::Ok : fail(file);
}

int StepFiles::commit()
{
    if (probe_)
        if (const int e = probe_(nullptr); e != kf::Ok) return fail(app_.Results, kf::Error{e, kf::codeText(e), 0, {}, {}});
    // The first file of the transaction leads it: a refused commit is reported on Results.
    return app_.session.commit() == kf::Ok ? kf::Ok : fail(app_.Results);
}

int StepFiles::fail(kf::FileBase& file)
{
    return fail(file, app_.session.error());
}

int StepFiles::fail(kf::FileBase& file, kf::Error error)
{
    // An Ok code here would return 0, which callers take for success, so it becomes NotFound.
    if (error.code == kf::Ok) error = kf::Error{kf::NotFound, kf::codeText(kf::NotFound), 0, {}, {}};
    if (!failure_) failure_ = StepFailure{std::move(error), file.label()};
    // The session gets the first failure again, not the latest: after code 5, a later failure with
    // code 7 still returns 5.
    app_.session.fail(failure_->error);
    return failure_->error.code;
}

int StepFiles::refuse(std::string caption, std::string text)
{
    if (!refusal_) refusal_ = StepRefusal{std::move(caption), std::move(text)};
    return StepRefused;
}

void StepFiles::rollBack()
{
    static_cast<void>(app_.session.rollback());  // it always ends the transaction
    // After a mere refusal there is no failure, so keptError stays untouched.
    if (failure_) {
        const kf::Error& e = failure_->error;
        app_.keptError = core::KeptError{e.code, e.text, e.fileCode, e.fileText};
    }
}

}  // namespace results
