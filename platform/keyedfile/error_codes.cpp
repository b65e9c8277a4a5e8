/*
 * Gives each result code a short fixed English text for messages, and still gives a text for a
 * code it does not list.
 */
#include "keyedfile.h"

namespace kf {

std::string codeText(int code)
{
    switch (code) {
    case Ok: return "No Error";
    case NoFile: return "File Not Found";
    case AccessDenied: return "Access Denied";
    case Locked: return "File Is Locked";
    case NoRecord: return "Record Not Available";
    case NotFound: return "Record Not Found";
    case NotOpen: return "File Not Open";
    case DupKey: return "Creates Duplicate Key";
    case BadKeys: return "Key Files Must Be Rebuilt";
    case BadLayout: return "Invalid Record Declaration";
    case AlreadyOpen: return "File Already Open";
    case TxActive: return "Transaction Already Active";
    case Changed: return "Record Changed By Another Station";
    case FileSystem: return "File System Error";
    // The number is kept in the text, so a message about an unlisted code still tells which one it
    // was.
    default: {
        std::string text = "Unknown Error ";
        text += std::to_string(code);
        return text;
    }
    }
}

}  // namespace kf
