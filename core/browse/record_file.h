// A data file as the list and form machinery sees it, whatever its record type: the file,
// its record buffer and layout, copies of the buffer and their comparison, and the use of
// the file through its counter. It converts from any DataFile, so a description just says
// `.file = app.Team`.
#pragma once

#include "core/app/open_data_file.h"

#include <memory>

namespace core {

class RecordFile {
public:
    template <class R>
    RecordFile(DataFile<R>& f)  // implicit on purpose
        : file(f), layout(kf::layoutOf<R>()), buffer(&f.rec), ops_(&opsOf<R>), typed_(&f)
    {
    }

    kf::FileBase& file;
    const kf::Layout& layout;
    void* buffer;

    // A copy of the whole buffer (memos included).
    std::shared_ptr<const void> copy() const { return ops_->copy(typed_); }
    // Puts a copy back into the buffer.
    void restore(const std::shared_ptr<const void>& record) const { ops_->restore(typed_, record.get()); }
    // The buffer equals the copy, field by field.
    bool same(const std::shared_ptr<const void>& record) const { return ops_->same(typed_, record.get()); }
    // Holds the file open through its use counter while the result lives.
    std::unique_ptr<FileUse> use(App& app) const { return ops_->use(app, typed_); }

private:
    struct Ops {
        std::shared_ptr<const void> (*copy)(void* file);
        void (*restore)(void* file, const void* record);
        bool (*same)(void* file, const void* record);
        std::unique_ptr<FileUse> (*use)(App& app, void* file);
    };
    template <class R>
    static constexpr Ops opsOf{
        [](void* f) -> std::shared_ptr<const void> { return std::make_shared<R>(static_cast<DataFile<R>*>(f)->rec); },
        [](void* f, const void* r) { static_cast<DataFile<R>*>(f)->rec = *static_cast<const R*>(r); },
        [](void* f, const void* r) { return static_cast<DataFile<R>*>(f)->rec == *static_cast<const R*>(r); },
        [](App& app, void* f) { return std::make_unique<FileUse>(app, *static_cast<DataFile<R>*>(f)); },
    };

    const Ops* ops_;
    void* typed_;
};

}  // namespace core
