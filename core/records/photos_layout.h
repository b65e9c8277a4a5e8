// Photos: the pictures of every tournament, each with its caption.
#pragma once

#include "keyedfile/layout.h"

namespace records {

struct Photos {
    kf::Short TOURNEYNUM = 0;  // MIS:TOURNEYNUM of the tournament the photo belongs to
    kf::Str<40> FILENAMEWOPATH;  // without folder and extension
    kf::Str<65> PICTUREFILENAME;
    kf::Memo<1000> CAPTION;

    template <class V>
    void fields(V& v)
    {
        v("TOURNEYNUM", TOURNEYNUM);
        v("FILENAMEWOPATH", FILENAMEWOPATH);
        v("PICTUREFILENAME", PICTUREFILENAME);
        v("CAPTION", CAPTION);
    }

    friend bool operator==(const Photos&, const Photos&) = default;
};

// Two tournaments may show pictures of the same name: the number tells them apart.
inline const kf::KeyDecl PHO_PICFILEKEY{"PHO:PICFILEKEY", {{"TOURNEYNUM"}, {"FILENAMEWOPATH"}},
                                        kf::Dup | kf::Optional | kf::NoCase};
inline const kf::FileDecl PhotosFile{"Photos", "PHO", {&PHO_PICFILEKEY}};

}  // namespace records
