/*
 * Lets the user browse the open tournament's photos and insert, change or delete them.
 * BrowsePhotos runs the list and hands all three requests to UpdatePhoto, which tells them apart
 * by RequestCode and works on the record in the Photos buffer. The tournament number in the Misc
 * buffer ties them together: it limits the list, goes into new records and starts the letter
 * search. The base name derived from the chosen picture is what the list shows and what the search
 * compares.
 */
#include "entries/photos/photo_windows.h"

#include "core/app/open_data_file.h"
#include "core/browse/browse_list.h"
#include "core/browse/update_form.h"
#include "core/saves/record_saves.h"
#include "entries/exchange/exchange_names.h"
#include "entries/pictures/picture_choice.h"

#include <algorithm>

namespace entries {
namespace {

enum : ui::Id { kList = 1, kInsert, kChange, kDelete, kClose };

const ui::WindowSpec kPhotosWindow{
    .caption = "Select Photos ...",
    .controls = {
        ui::list(kList, {ui::column("", 164, "s40"), ui::column("", 160, "s40")})
            .lines(12)
            .pageLoaded()
            .noHeadings()
            .alert(core::BrowseListKeys),
        ui::button(kInsert, "&Insert"),
        ui::button(kChange, "&Change").defaultButton(),
        ui::button(kDelete, "&Delete"),
        ui::button(kClose, "Close"),
    }};

// The numbers start again at 1, so kSelectPhoto equals kList; each set of ids belongs to its own
// window.
enum : ui::Id { kSelectPhoto = 1, kPicture, kPhotoOk, kPhotoCancel, kCaption };

// The size the form opens at, and the least it can be made.
constexpr ui::Size kPhotoFormSize{260, 200};

const ui::WindowSpec kUpdatePhotoWindow{
    .caption = "Update the Photos File",
    .controls = {
        ui::button(kSelectPhoto, "Select Photo"),
        ui::image(kPicture),
        ui::button(kPhotoOk, "OK").defaultButton(),
        ui::button(kPhotoCancel, "Cancel"),
        ui::memo(kCaption, "Caption:"),
    },
    .size = kPhotoFormSize};

// The step locator on the base name's first letter, within the open tournament's photos (the
// list's key starts with the tournament number).
void LocatePhoto(core::App& app, core::BrowseList& list, char32_t c)
{
    // Only visible ASCII characters pass, which keeps the narrowing to char below lossless. An
    // empty list has no current record to compare with.
    if (list.empty() || c <= U' ' || c >= 0x7f) return;
    const std::string typed = kf::upper(std::string(1, char(c)));
    auto begins = [&] { return kf::upper(app.Photos.rec.FILENAMEWOPATH.str().substr(0, 1)) == typed; };
    // On a name that already begins with the letter, a press moves one row down and stays there if
    // that name begins with it too. Otherwise the search below starts over: with three names in A,
    // repeated presses of A visit the first, second and third, then return to the first.
    if (begins()) {
        list.take(ui::Event{.kind = ui::EventKind::ScrollDown, .control = kList});
        if (begins()) return;
    }
    const kf::Short tourney = app.Misc.rec.TOURNEYNUM;
    app.Photos.clearBuffer();
    // Filled in after the buffer is cleared, because the list's key starts with it; without it the
    // search would begin outside this tournament's photos.
    app.Photos.rec.TOURNEYNUM = tourney;
    app.Photos.rec.FILENAMEWOPATH = typed;
    list.resetToBuffer();
}

}  // namespace

// Gives the name without its folder, cut to the 40 characters that the list column shows.
std::string PhotoBaseName(std::string_view pictureFileName)
{
    // The rule of every picked name: a dot inside the name ("St.Marys.jpg") is part of it.
    const std::string name = ExchangeBaseName(std::string(kf::clip(pictureFileName))).filename().string();
    return std::string(text::prefix(name, 40));
}

void BrowsePhotos(core::App& app)
{
    core::Handshake call(app);
    core::FileUse misc(app, app.Misc);
    ui::Window w(app.rt, kPhotosWindow);
    core::BrowseList list(call, w, {
        .file = app.Photos,
        .key = records::PHO_PICFILEKEY,
        .list = kList,
        .row = [&] {
            const records::Photos& p = app.Photos.rec;
            // The caption is cut for the row only; the form edits the whole of it.
            return ui::Row{{p.FILENAMEWOPATH.str(), std::string(text::prefix(p.CAPTION.str(), 40))}};
        },
        .range = [&] { return std::to_string(app.Misc.rec.TOURNEYNUM); },
        .buttons = {{kChange, core::ChangeRecord, UpdatePhoto},
                    {kDelete, core::DeleteRecord, UpdatePhoto},
                    {kInsert, core::InsertRecord, UpdatePhoto}},
        .menu = {kInsert, kChange, kDelete},
    });
    w.open();
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        // Letters are taken before the list sees the event, so a typed character always goes to
        // LocatePhoto.
        if (e.control == kList && e.alert(ui::Key::Printable)) {
            LocatePhoto(app, list, e.character);
            continue;
        }
        if (list.take(e)) continue;
        if (e.accepted(kClose) || e.is(ui::EventKind::CloseWindow)) break;
    }
}

void UpdatePhoto(core::App& app)
{
    // A copy, because the caption depends on the request while the shared specification is
    // constant. A delete keeps the general caption.
    ui::WindowSpec window = kUpdatePhotoWindow;
    if (app.RequestCode == core::InsertRecord) window.caption = "Record Will Be Added";
    if (app.RequestCode == core::ChangeRecord) window.caption = "Record Will Be Changed";
    records::Photos& p = app.Photos.rec;
    core::UpdateForm form(app, {
        .window = window,
        .file = app.Photos,
        .fields = {
            {kPicture, [&app] { return ui::Value(PictureFileShown(app, app.Photos.rec.PICTUREFILENAME)); }},
            {kCaption, p.CAPTION},
        },
        .ok = kPhotoOk,
        .cancel = kPhotoCancel,
        .save = core::UpdatePhotoRecord,
        .remove = core::DeletePhotoRecord,
        .showRecall = 1,
        .prime = [&app](core::UpdateForm& f) {
            // Without the open tournament's number a new photo would fall outside the range that
            // BrowsePhotos lists. A changed record keeps the number it has.
            if (f.request() == core::InsertRecord) app.Photos.rec.TOURNEYNUM = app.Misc.rec.TOURNEYNUM;
            return true;
        },
        .event = [&app](core::UpdateForm& f, const ui::Event& e) {
            if (e.accepted(kSelectPhoto)) {
                ChoosePictureFile(app, "Choose a File", "JPEGs|*.jpg", app.Photos.rec.PICTUREFILENAME);
                // Derived every time, also when nothing was chosen.
                app.Photos.rec.FILENAMEWOPATH = PhotoBaseName(app.Photos.rec.PICTUREFILENAME.view());
                return true;
            }
            if (e.accepted(kPhotoCancel) || e.is(ui::EventKind::CloseWindow)) {
                f.end(core::RequestCancelled);  // changes are dropped without a question
                return true;
            }
            if (e.is(ui::EventKind::Sized)) {
                // Not below the size it opened at.
                const ui::Size now = f.window().model().size.value_or(kPhotoFormSize);
                // Width and height are raised separately: 300 by 150 becomes 300 by 200. The size
                // is set only when one of them was too small, so a further Sized event at the
                // corrected size changes nothing.
                const ui::Size least{std::max(now.width, kPhotoFormSize.width),
                                     std::max(now.height, kPhotoFormSize.height)};
                if (!(least == now)) f.window().setSize(least);
                return true;
            }
            return false;
        },
    });
    form.run();
}

}  // namespace entries
