// The field a read's damage error names. A stored value that does not fit its field fails
// the read with BadLayout, whose text names the record by its position in the file; a caller
// that counts records its own way (an import, from 1) names the record itself and takes the
// field from here.
#pragma once

#include "keyedfile.h"

#include <optional>
#include <string>

namespace kf {

struct DamagedField {
    std::string name;
    std::string value;  // the stored value when it is readable text, blank otherwise
};

// The field of a read's damage error; nothing for any other error.
std::optional<DamagedField> DamagedFieldOf(const Error& error);

}  // namespace kf
