/*
 * Shows the program's numbered messages and carries error details to them. SaveFileError puts a
 * failure's details aside and ends the transaction; the next message takes them through
 * TakeErrorText, which empties the store. The shorter calls all end in ShowStandardMessageWith,
 * which finds the number, fills the text, releases the read locks, asks, and may halt the program.
 * Code that does more file work between a failure and its message has to save the error first, or
 * the message may tell a later one.
 */
#include "core/app/standard_messages.h"

#include "keyedfile/fields.h"

#include <cctype>

namespace core {
namespace {

// A message of the catalogue. In the texts, {E} is the error text, {T1} and {T2} the clipped
// main and second texts, {t1} the main text in lower case.
struct StandardMessage {
    long number;
    const char* caption;
    const char* text;
    ui::Buttons buttons;
    ui::Button defaultButton;
    ui::Icon icon;
    const char* haltText;  // the program ends after the answer; nullptr: it returns
};

constexpr ui::Icon Excl = ui::Icon::Exclamation;
constexpr ui::Icon Quest = ui::Icon::Question;

// Rows are found by number, so gaps do no harm, but a number used twice would show its last row. A
// pattern may use only the tags that fill knows; other text in braces is shown as it stands.
const StandardMessage catalogue[] = {
    {1, "Invalid File", "Error: ({E}) accessing {T1}.  Press OK to end this application.", ui::Ok, ui::Ok, Excl, "Invalid File!"},
    {2, "Invalid Key", "{T1} key file is invalid.  Do you want to rebuild the key?", ui::Yes | ui::No, ui::Yes, Quest, "Invalid Key!"},
    {3, "Key Rebuild Error", "Error: ({E}) repairing key for {T1}.  Press OK to end this application.", ui::Ok, ui::Ok, Excl,
     "Error Rebuilding Key!"},
    {4, "File Creation Error", "Error: ({E}) creating {T1}.  Press OK to end this application.", ui::Ok, ui::Ok, Excl,
     "File Creation Error!"},
    {5, "File Creation Error", "Error: ({E}) opening created file:{T1}.  Press OK to end this application.", ui::Ok, ui::Ok,
     Excl, "File Creation Error!"},
    {11, "Field Contents Error", "The value for {T1} must be found in the {T2} file.", ui::Ok, ui::Ok, Excl, nullptr},
    {14, "Record Insert Error", "An error was experienced during the update of record.  Error: {E}.", ui::Ok, ui::Ok, Excl, nullptr},
    {15, "Update Operation Error",
     "An error ({E}) was experienced when attempting to update a record from the file.  Probable Cause: {T1}.", ui::Ok, ui::Ok,
     Excl, nullptr},
    {16, "Record Update Error", "An error was experienced changing this record.  Do you want to try to save again?",
     ui::Yes | ui::No | ui::Cancel, ui::Cancel, Excl, nullptr},
    {17, "Delete Operation Error", "An error ({E}) was experienced when attempting to delete a record from the file {T1}.", ui::Ok,
     ui::Ok, Excl, nullptr},
    {18, "Record Update Error", "An error was experienced deleting this record.  Do you want to try to save again?",
     ui::Yes | ui::No | ui::Cancel, ui::Cancel, Excl, nullptr},
    {19, "Invalid Request",
     "This procedure was called to insert a record, however inserts are not allowed for this procedure.  Press OK to return to "
     "the calling procedure",
     ui::Ok, ui::Ok, Excl, nullptr},
    {20, "Invalid Request",
     "This procedure was called to change a record, however changes are not allowed for this procedure.  Press OK to return to "
     "the calling procedure",
     ui::Ok, ui::Ok, Excl, nullptr},
    {21, "Invalid Request",
     "This procedure was called to delete a record, however deletions are not allowed for this procedure.  Press OK to return to "
     "the calling procedure",
     ui::Ok, ui::Ok, Excl, nullptr},
    {23, "Update Cancelled", "Are you sure you want to cancel?", ui::Yes | ui::No, ui::No, Quest, nullptr},
    {24, "Duplicate Key Error", "Adding this record creates a duplicate entry for the key:{T1}", ui::Ok, ui::Ok, Excl, nullptr},
    {25, "Auto Increment Error", "Attempts to automatically number this record have failed.  Error: {E}.", ui::Retry | ui::Cancel,
     ui::Cancel, Excl, nullptr},
    {30, "File Access Error", "File ({T1}) could not be opened.  Error: {E}.", ui::Ok, ui::Ok, Excl, nullptr},
    {32, "Confirm Delete",
     "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.", ui::Ok | ui::Cancel,
     ui::Cancel, Quest, nullptr},
    {33, "Update Cancelled", "Do you want to save the changes to this record?", ui::Yes | ui::No | ui::Cancel, ui::No, Quest,
     nullptr},
    {34, "Transaction Framing Error", "Error: ({E}) attempting to frame the {t1} transaction on {T2}.  {T1} transaction cancelled.",
     ui::Ok, ui::Ok, Excl, nullptr},
    {35, "Record Retrieval Error",
     "Error: ({E}) attempting to access a record from the {T1} file.  Returning to previous window.", ui::Ok, ui::Ok, Excl, nullptr},
    {36, "View Open Error", "Error: ({E}) attempting to open the current VIEW. Filter and Range Limits ignored.", ui::Ok, ui::Ok,
     Excl, nullptr},
    {38, "Record Was Not Updated",
     "This record was changed by another station. Those changes will now be displayed. Use the Ditto Button or Ctrl+' to recall "
     "your changes.",
     ui::Ok, ui::Ok, Excl, nullptr},
};

// Stands in for the text of message 15 when the code is 0 or Changed, where there is no disk error
// to tell.
const char* const changedByAnotherStation = "This record was changed by another station.";

std::string lower(std::string_view s)
{
    std::string r(s);
    // The inner cast is needed because tolower is undefined for the negative values a plain char
    // can hold.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Walks the pattern once and never scans what it inserts, so a file name that contains "{E}" stays
// as it is. With t1 "Weights", "the {T1} file" becomes "the Weights file", while {t1} gives
// "weights".
std::string fill(const char* pattern, const std::string& e, const std::string& t1, const std::string& t2)
{
    std::string out;
    for (const char* p = pattern; *p;) {
        // On a match this moves p past the tag, and the chain of || below stops there, so one turn
        // of the loop handles one tag or copies one character.
        auto take = [&](const char* tag, const std::string& value) {
            std::size_t n = std::char_traits<char>::length(tag);
            if (std::string_view(p).substr(0, n) != tag) return false;
            out += value;
            p += n;
            return true;
        };
        if (take("{E}", e) || take("{T1}", t1) || take("{T2}", t2) || take("{t1}", lower(t1))) continue;
        out += *p++;
    }
    return out;
}

// The error code a message looks at: the kept one, else the layer's current one.
int errorCodeNow(const App& app)
{
    return app.keptError.code != 0 ? app.keptError.code : app.session.errorCode();
}

}  // namespace

// A FileSystem error is told by its file text and file code, any other by its own text and code,
// with the code in brackets after the text.
std::string TakeErrorText(App& app)
{
    std::string e;
    const KeptError& k = app.keptError;
    const kf::Error& now = app.session.error();
    if (k.code != 0) {
        e = k.code == kf::FileSystem ? std::string(kf::clip(k.fileText)) + " (" + std::to_string(k.fileCode) + ")"
                                     : std::string(kf::clip(k.text)) + " (" + std::to_string(k.code) + ")";
    } else {
        e = now.code == kf::FileSystem ? std::string(kf::clip(now.fileText)) + " (" + std::to_string(now.fileCode) + ")"
                                       : std::string(kf::clip(now.text)) + " (" + std::to_string(now.code) + ")";
    }
    // Cleared only now, because k refers to this same object and the text above is built from it.
    app.keptError = KeptError{};
    return std::string(text::prefix(e, 150));
}

void SaveFileError(App& app)
{
    // The details are copied before the rollback, which works on the same session and could
    // replace its current error.
    const kf::Error& now = app.session.error();
    app.keptError = KeptError{now.code, now.text, now.fileCode, now.fileText};
    static_cast<void>(app.session.rollback());  // it always ends the transaction
}

// Meant for right after the failed read, while the session still holds its error. It rolls back,
// so a caller inside a transaction loses that transaction.
void ShowRetrievalError(App& app, const std::string& fileLabel)
{
    SaveFileError(app);
    ShowStandardMessageFor(app, 35, fileLabel);
}

// The second text comes first in this call and the main text last, the reverse of
// ShowStandardMessageWith, so the two change places here.
long ShowStandardMessage(App& app, long number, const std::string& t2, const std::string& t1)
{
    return ShowStandardMessageWith(app, number, t1, t2, {});
}

long ShowStandardMessageWith(App& app, long number, const std::string& t1, const std::string& t2,
                             const std::string& detail)
{
    const StandardMessage* m = nullptr;
    for (const StandardMessage& row : catalogue)
        if (row.number == number) m = &row;
    // Read before TakeErrorText, which clears the kept error; afterwards this would give the
    // session's current code instead.
    int code = errorCodeNow(app);
    std::string e = TakeErrorText(app);
    // An unknown number shows nothing and returns 0, but the kept error has been used up by then.
    if (!m) return 0;
    std::string t1c(kf::clip(t1)), t2c(kf::clip(t2));
    std::string text = number == 15 && (code == 0 || code == kf::Changed) ? changedByAnotherStation : fill(m->text, e, t1c, t2c);
    if (!detail.empty()) text += "|" + detail;
    // No file stays locked for other stations while the director reads the message.
    app.session.releaseReads();
    ui::Button pressed = app.rt.message(ui::MessageBox{m->caption, text, m->icon, m->buttons, m->defaultButton});
    // Number 2 is the one halting message that offers a choice: No ends the program, Yes returns
    // so that OpenDataFile can rebuild the keys. The other rows with a halt text end it after OK.
    if (m->haltText && (number != 2 || pressed == ui::No)) app.rt.halt(m->haltText);
    return pressed;
}

// Leaves {T2} empty, so it suits messages with one name, such as 35; numbers 11 and 34 need both
// texts.
long ShowStandardMessageFor(App& app, long number, const std::string& t1)
{
    return ShowStandardMessage(app, number, {}, t1);
}

// For messages that name no file or field, such as 23 and 32. An {E} in the text, as in 14, is
// still filled.
long ShowStandardMessagePlain(App& app, long number)
{
    return ShowStandardMessage(app, number, {}, {});
}

}  // namespace core
