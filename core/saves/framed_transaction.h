// A transaction that a procedure frames around its writes, rolled back on every road out that
// does not commit it: a failed write, a failed cascade, an early return or a halt. One left
// open would refuse every other transaction (56) and take in later writes to its files, to be
// lost when it is finally rolled back.
#pragma once

#include "core/app/app.h"

#include <chrono>
#include <vector>

namespace core {

class FramedTransaction {
public:
    explicit FramedTransaction(App& app) : app_(app) {}
    ~FramedTransaction() { abandon(); }
    FramedTransaction(const FramedTransaction&) = delete;
    FramedTransaction& operator=(const FramedTransaction&) = delete;

    // Frames a transaction over the files; a transaction that was already open (a caller's)
    // is never this one's to end.
    [[nodiscard]] int begin(const std::vector<kf::FileBase*>& files, std::chrono::milliseconds wait = std::chrono::seconds(2))
    {
        const int e = app_.session.beginTransaction(files, wait);
        framed_ = e == kf::Ok && app_.session.inTransaction();
        return e;
    }

    // Rolls back now, before the procedure rereads what is stored or reports.
    void abandon()
    {
        if (framed_) static_cast<void>(app_.session.rollback());  // it always ends the transaction
        framed_ = false;
    }

    // A commit that fails is rolled back by the layer. Ok when nothing was framed.
    [[nodiscard]] int commit()
    {
        if (!framed_) return kf::Ok;
        framed_ = false;
        return app_.session.commit();
    }

private:
    App& app_;
    bool framed_ = false;
};

}  // namespace core
