/*
 * Runs the file dialogs for pictures and turns the chosen path into the text a record field keeps.
 * Both choosers open at the field's present picture, or at their own default folder while the
 * field is blank, and pass the result to StorePicture, the one place here that writes the field.
 * They differ in what they store: the tournament chooser shortens a path under its images folder,
 * the pre-entry chooser keeps a full path.
 */
#include "entries/pictures/picture_choice.h"

#include "tourney/tourney_files/tourney_info.h"

#include <filesystem>
#include <optional>

namespace entries {
namespace {

std::filesystem::path ImagesFolder(const core::App& app) { return app.ProgramFolder / "web" / "images"; }
std::filesystem::path PreEntryImagesFolder(const core::App& app) { return app.ProgramFolder / "images"; }

// Stores the name in the field; a name that does not fit is refused with a
// notice (cut short it would point at no file) and the field keeps its picture.
bool StorePicture(core::App& app, const std::string& stored, const std::string& advice, kf::Str<65>& field)
{
    // The old name is needed twice: to put the field back when assign refuses, and to return false
    // when the same picture is chosen again.
    const std::string before = field.str();
    if (!field.assign(stored)) {
        field = before;
        app.rt.beep();
        app.rt.message("N O T I C E", "The name of that picture is longer than 65 characters.|" + advice,
                       ui::Icon::Exclamation, ui::Ok, ui::Ok);
        return false;
    }
    return field.str() != before;
}

}  // namespace

bool ChoosePictureFile(core::App& app, const std::string& title, const std::string& filter, kf::Str<65>& field)
{
    ui::FileDialog dialog;
    dialog.title = title;
    dialog.filter = filter;
    dialog.folder = ImagesFolder(app);
    if (!field.blank()) {
        const std::filesystem::path now = tourney::TourneyPicturePath(app, field.str());
        dialog.folder = now.parent_path();
        dialog.name = now.filename().string();
    }
    const std::optional<std::filesystem::path> chosen = app.rt.chooseFile(dialog);
    if (!chosen) return false;
    std::filesystem::path stored = *chosen;
    // Worked out from the path text alone: with /srv/krv7/web/images as the folder,
    // /srv/krv7/web/images/a/b.jpg is stored as a/b.jpg. A file elsewhere gives a path starting
    // with "..", or an empty one when the roots differ, and is stored as the dialog returned it.
    const std::filesystem::path inImages = chosen->lexically_relative(ImagesFolder(app));
    if (!inImages.empty() && *inImages.begin() != "..") stored = inImages;
    return StorePicture(app, stored.string(),
                        "Copy it into the " + ImagesFolder(app).string() + " folder and choose it there.", field);
}

bool ChoosePreEntryPicture(core::App& app, const std::string& title, const std::string& filter, kf::Str<65>& field)
{
    ui::FileDialog dialog;
    dialog.title = title;
    dialog.filter = filter;
    dialog.folder = PreEntryImagesFolder(app);
    if (!field.blank()) {
        const std::filesystem::path now = tourney::TourneyPicturePath(app, field.str());
        dialog.folder = now.parent_path();
        dialog.name = now.filename().string();
    }
    const std::optional<std::filesystem::path> chosen = app.rt.chooseFile(dialog);
    if (!chosen) return false;
    // Made absolute, with "." and ".." parts folded away, so the name does not depend on the
    // current folder.
    return StorePicture(app, std::filesystem::absolute(*chosen).lexically_normal().string(),
                        "Choose it from a folder with a shorter name.", field);
}

std::string PictureFileShown(const core::App& app, const kf::Str<65>& field)
{
    return tourney::TourneyPicturePath(app, field.str()).string();
}

}  // namespace entries
