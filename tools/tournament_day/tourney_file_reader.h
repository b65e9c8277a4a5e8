// A tournament's data file opened for reading through the keyed-file layer, as the checks of a
// program folder read them: any folder, also one a killed program left behind.
#pragma once

#include "keyedfile/keyedfile.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace day {

// "rtl001.TPS" for stem "rtl" and tournament 1.
inline std::string TourneyFile(const std::string& stem, short number)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%03d.TPS", stem.c_str(), int(number));
    return name;
}

template <class R>
class ReadFile {
public:
    ReadFile(kf::Session& session, const kf::FileDecl& decl, const std::filesystem::path& path)
        : file_(session, decl)
    {
        file_.setName(path);
        code_ = file_.open(kf::ReadOnly | kf::DenyNone);
        // A journal a killed writer left needs a writable open to be rolled back.
        if (code_ != kf::Ok) code_ = file_.open(kf::Shared);
    }
    ~ReadFile()
    {
        if (file_.isOpen()) file_.close();
    }
    ReadFile(const ReadFile&) = delete;
    ReadFile& operator=(const ReadFile&) = delete;
    int code() const { return code_; }
    kf::KeyedFile<R>& operator*() { return file_; }
    kf::KeyedFile<R>* operator->() { return &file_; }

    // Every record in record order; false when the walk ended in an error.
    template <class F>
    bool each(F&& f)
    {
        if (file_.set() != kf::Ok) return false;
        for (;;) {
            const int e = file_.next();
            if (e == kf::NoRecord) return true;
            if (e != kf::Ok) return false;
            f(file_.rec);
        }
    }

private:
    kf::KeyedFile<R> file_;
    int code_ = kf::Ok;
};

}  // namespace day
