// The routines behind every save and delete of a form or list, over any data file: a put
// that reports a record changed by another station and rereads it, a delete that rereads the
// record first, and the rename and delete cascades into a dependent file, each with the
// standard messages and, where files are given, in one transaction that a failure rolls back.
// record_saves.h holds krv7's routines built on them; the roster program builds its own.
#pragma once

#include "core/app/app.h"
#include "core/app/standard_messages.h"
#include "core/saves/framed_transaction.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace core {

// Results of the save routines.
enum SaveResult : kf::Byte {
    RecordSaved = 0,
    SaveFailed = 1,    // a message was shown
    SaveConflict = 2,  // another station changed the record; the buffer holds its version
    SaveRefused = 3,   // the save was refused with a message; nothing stored, the form stays as it is
};

// Results of the delete routines: 0 done, 1 failed (a message was shown).
enum DeleteResult : kf::Byte { RecordDeleted = 0, DeleteFailed = 1 };

// How long a save waits for its transaction to start.
inline constexpr std::chrono::seconds transactionWait{2};

// The positions of the records whose `field` equals value without regard to case, found
// through `key`. false (after message 35) when the walk fails.
template <class R, class Field>
[[nodiscard]] bool collectMatching(App& app, DataFile<R>& file, const kf::KeyDecl& key, Field field, const std::string& value,
                     const char* label, std::vector<kf::FileBase::Position>& found)
{
    file.clearBuffer();
    file.rec.*field = value;
    int e = file.setFrom(key);
    while (e == kf::Ok) {
        e = file.next();
        if (e != kf::Ok) break;
        if (!kf::equalsNoCase((file.rec.*field).view(), value)) return true;
        found.push_back(file.position());
    }
    if (e == kf::NoRecord) return true;
    ShowRetrievalError(app, label);
    return false;
}

// Rewrites `field` of every record whose value is `from` (a rename cascade).
template <class R, class Field>
[[nodiscard]] kf::Byte renameIn(App& app, DataFile<R>& file, const kf::KeyDecl& key, Field field, const std::string& from,
                  const std::string& to, const char* label)
{
    std::vector<kf::FileBase::Position> found;
    if (!collectMatching(app, file, key, field, from, label, found)) return 1;
    for (kf::FileBase::Position p : found) {
        if (file.getAt(p) != kf::Ok) {
            ShowRetrievalError(app, label);
            return 1;
        }
        file.rec.*field = to;
        if (file.put() != kf::Ok) {
            SaveFileError(app);
            ShowStandardMessageFor(app, 15, label);
            return 1;
        }
    }
    return 0;
}

// Deletes every record whose `field` is `value` (a delete cascade).
template <class R, class Field>
[[nodiscard]] kf::Byte deleteIn(App& app, DataFile<R>& file, const kf::KeyDecl& key, Field field, const std::string& value,
                  const char* label)
{
    std::vector<kf::FileBase::Position> found;
    if (!collectMatching(app, file, key, field, value, label, found)) return 1;
    for (kf::FileBase::Position p : found) {
        if (file.getAt(p) != kf::Ok) {
            ShowRetrievalError(app, label);
            return 1;
        }
        if (file.erase() != kf::Ok) {
            SaveFileError(app);
            ShowStandardMessageFor(app, 17, label);
            return 1;
        }
    }
    return 0;
}

// Puts the buffer of `file`. With transaction files, the put and `carry` (a cascade) run in
// one transaction, so a failure leaves every file as it was.
template <class R>
[[nodiscard]] kf::Byte saveCurrent(App& app, DataFile<R>& file, const char* label, kf::Byte showRecall,
                     const std::vector<kf::FileBase*>& transaction, const std::function<kf::Byte()>& carry = {})
{
    FramedTransaction framed(app);
    if (!transaction.empty() && framed.begin(transaction, transactionWait) != kf::Ok) {
        SaveFileError(app);
        ShowStandardMessage(app, 34, label, "Update");
        return SaveFailed;
    }
    const kf::FileBase::Position position = file.position();
    if (file.put() != kf::Ok) {
        SaveFileError(app);
        framed.abandon();  // the reread below must see the stored record, outside any transaction
        if (app.keptError.code == kf::Changed) {
            if (showRecall == 1)
                ShowStandardMessagePlain(app, 38);
            else
                ShowStandardMessageFor(app, 15, "Record Changed by Another Station");
            file.watch();
            if (file.getAt(position) != kf::Ok) {
                ShowRetrievalError(app, label);
                return SaveFailed;
            }
            return SaveConflict;
        }
        ShowStandardMessageFor(app, 15, label);
        return SaveFailed;
    }
    if (carry && carry() != 0) return SaveFailed;
    if (framed.commit() != kf::Ok) {
        SaveFileError(app);
        ShowStandardMessageFor(app, 15, label);
        return SaveFailed;
    }
    return RecordSaved;
}

// Deletes the current record, rereading it by its record position first, with its cascade,
// all in one transaction.
template <class R>
[[nodiscard]] kf::Byte deleteCurrent(App& app, DataFile<R>& file, const char* label, const std::vector<kf::FileBase*>& transaction,
                       const std::function<kf::Byte()>& cascade = {})
{
    const kf::FileBase::Position position = file.position();
    FramedTransaction framed(app);
    if (framed.begin(transaction, transactionWait) != kf::Ok) {
        SaveFileError(app);
        ShowStandardMessage(app, 34, label, "Delete");
        return DeleteFailed;
    }
    if (file.getAt(position) != kf::Ok) {
        SaveFileError(app);
        framed.abandon();
        ShowStandardMessageFor(app, 35, label);
        return DeleteFailed;
    }
    if (cascade && cascade() != 0) return DeleteFailed;
    if (file.erase() != kf::Ok) {
        SaveFileError(app);
        framed.abandon();
        ShowStandardMessageFor(app, 17, label);
        return DeleteFailed;
    }
    if (framed.commit() != kf::Ok) {
        SaveFileError(app);
        ShowStandardMessageFor(app, 17, label);
        return DeleteFailed;
    }
    return RecordDeleted;
}

}  // namespace core
