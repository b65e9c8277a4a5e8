// The open tournament's photos: listed by tournament number, the base name the web page links
// them by, a change another station made first, and a form that drops changes without asking.
#include "entries_fixture.h"

#include "entries/photos/photo_windows.h"

using namespace testing_support;
using namespace core;
using namespace entries;

namespace {

constexpr ui::Id kPhotoList = 1;  // the list of "Select Photos ..."
constexpr ui::Id kPicture = 2;    // the picture box of the form

// The helpers put photos straight into the file and read them back, while the tests drive the list
// and the form through scripted windows. Comparing the two shows what a window really stored.
class PhotosTest : public EntriesTest {
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        // Tournament 4 is the open one, so photos added under another number must stay out of the
        // list.
        app.Misc.rec.TOURNEYNUM = 4;
    }

    long addPhoto(kf::Short tourney, const std::string& base, const std::string& caption)
    {
        FileUse use(app, app.Photos);
        // Empties the record buffer first, so fields not set below do not carry over from the
        // record used before.
        app.Photos.clearBuffer();
        app.Photos.rec.TOURNEYNUM = tourney;
        app.Photos.rec.FILENAMEWOPATH = base;
        app.Photos.rec.PICTUREFILENAME = base + ".jpg";
        app.Photos.rec.CAPTION = caption;
        EXPECT_EQ(app.Photos.add(), kf::Ok);
        // The position identifies this record for a later photoAt, even when another photo has the
        // same base name.
        return long(app.Photos.position());
    }
    records::Photos photoAt(long position)
    {
        FileUse use(app, app.Photos);
        EXPECT_EQ(app.Photos.getAt(position), kf::Ok);
        return app.Photos.rec;
    }
    std::vector<records::Photos> photos()
    {
        FileUse use(app, app.Photos);
        std::vector<records::Photos> out;
        // Starts from the beginning and reads until next() gives anything but Ok. The records come
        // in the file's order and not the list's: a photo without a picture is listed first but
        // can be stored second.
        EXPECT_EQ(app.Photos.set(), kf::Ok);
        while (app.Photos.next() == kf::Ok) out.push_back(app.Photos.rec);
        return out;
    }
};

}  // namespace

// The cut is made at the last dot after the last slash, and only if what follows looks like an
// extension. "St. Marys" stays whole because " Marys" holds a blank.
TEST(PhotoBaseName, IsTheWholeFileNameLessItsExtension)
{
    // Ten characters more than a base name may have, so the result is cut to 40.
    const std::string fifty(50, 'p');
    const std::pair<std::string, std::string> cases[] = {
        {"/srv/krv7/web/images/FINALS.JPG", "FINALS"},
        {"FINALS.JPG", "FINALS"},
        {"/home/a.b/pic", "pic"},     // a dot in a folder name counts for nothing
        {"/x/team.1.jpg", "team.1"},  // nor one inside the name
        {"/x/St.Marys.jpg", "St.Marys"},
        {"/x/St. Marys", "St. Marys"},  // what follows a dot and holds a blank is no extension
        {"/x/" + fifty + ".jpg", std::string(40, 'p')},
        {"", ""},
    };
    for (const auto& [name, base] : cases) EXPECT_EQ(PhotoBaseName(name), base) << name;
}

// Rows are ordered by base name, so BENCH comes first although it was added between the others,
// and photos sharing a base name both appear.
TEST_F(PhotosTest, OnlyTheOpenTournamentsPhotosAreListedTwiceThePictureTwice)
{
    addPhoto(3, "ALPHA", "third's");
    addPhoto(4, "FINALS", "the finals");
    // Five characters too long for the caption, which is expected back with 40.
    addPhoto(4, "BENCH", std::string(45, 'c'));
    addPhoto(4, "FINALS", "the finals again");
    // Rows count from 1. The first f goes to row 2, the first FINALS, and the second f moves on to
    // row 3 instead of staying.
    ui.window("Select Photos ...")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(column(m, kPhotoList, 0), "BENCH FINALS FINALS");
            EXPECT_EQ(m.rowTexts(kPhotoList, 1).at(1), std::string(40, 'c'));
            EXPECT_EQ(m.rowTexts(kPhotoList, 3).at(1), "the finals again");
        })
        .typeChar(kPhotoList, U'f')  // the locator works on the base name
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.find(kPhotoList)->selection, 2); })
        .typeChar(kPhotoList, U'f')
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.find(kPhotoList)->selection, 3); })
        .press("Close");
    BrowsePhotos(app);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PhotosTest, AnInsertTakesTheOpenTournamentAndTheChosenPicturesBaseName)
{
    const std::filesystem::path images = app.ProgramFolder / "web" / "images";
    // This script and the next one interleave: each Insert here opens a form that takes its steps
    // from "Record Will Be Added" until an OK closes it, and then the list goes on.
    ui.window("Select Photos ...")
        .press("&Insert")
        .press("&Insert")
        .inspect([](const ui::WindowModel& m) {
            ASSERT_EQ(m.find(kPhotoList)->rows.size(), 2u);  // the one without a picture is listed too, first
            EXPECT_EQ(m.rowTexts(kPhotoList, 1).at(0), "");
            EXPECT_EQ(m.rowTexts(kPhotoList, 2).at(0), "FINALS");
        })
        .press("Close");
    // One script serves both forms. The first OK stores FINALS, and the second OK closes a new
    // form in which nothing was entered.
    ui.window("Record Will Be Added")
        .press("Select Photo")
        .inspect([&](const ui::WindowModel& m) { EXPECT_EQ(m.find(kPicture)->value.asText(), (images / "FINALS.JPG").string()); })
        .press("Select Photo")  // cancelled: the base name is derived again, the same
        .type("Caption:", "Finals|night")
        .press("OK")
        .press("OK");  // without a picture: kept with blank names
    // The first Select Photo gets a file and the second is cancelled, which must leave the chosen
    // picture in place.
    ui.fileDialog("Choose a File").choose(images / "FINALS.JPG").cancel();
    BrowsePhotos(app);
    ASSERT_EQ(ui.fileDialogs().size(), 2u);
    EXPECT_EQ(ui.fileDialogs()[0].request.folder, images);
    EXPECT_EQ(ui.fileDialogs()[0].request.filter, "JPEGs|*.jpg");
    const std::vector<records::Photos> stored = photos();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].TOURNEYNUM, 4);
    // The form shows the full path, but the record keeps the file name alone.
    EXPECT_EQ(stored[0].PICTUREFILENAME, "FINALS.JPG");
    EXPECT_EQ(stored[0].FILENAMEWOPATH, "FINALS");
    // The bar is stored as typed and not turned into a line break.
    EXPECT_EQ(stored[0].CAPTION.str(), "Finals|night");
    EXPECT_EQ(stored[1].TOURNEYNUM, 4);
    EXPECT_TRUE(stored[1].PICTUREFILENAME.blank());
    EXPECT_TRUE(stored[1].FILENAMEWOPATH.blank());
    EXPECT_EQ(ui.leftovers(), "");
}

// A dot inside a picture's name is part of the name the list shows.
TEST_F(PhotosTest, APictureIsListedByItsWholeNameDotsInsideIt)
{
    const std::filesystem::path images = app.ProgramFolder / "web" / "images";
    ui.window("Select Photos ...")
        .press("&Insert")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(column(m, kPhotoList, 0), "St.Marys"); })
        .press("Close");
    // Cutting at the first dot would list this picture as St.
    ui.window("Record Will Be Added").press("Select Photo").press("OK");
    ui.fileDialog("Choose a File").choose(images / "St.Marys.jpg");
    BrowsePhotos(app);
    EXPECT_EQ(ui.leftovers(), "");
    ASSERT_EQ(photos().size(), 1u);
    EXPECT_EQ(photos()[0].PICTUREFILENAME, "St.Marys.jpg");
}

TEST_F(PhotosTest, CancelAndTheCloseBoxDropChangesWithoutAQuestion)
{
    const long finals = addPhoto(4, "FINALS", "the finals");
    // Two changes of the same photo, the first left by the close box and the second by Cancel.
    ui.window("Select Photos ...").press("&Change").press("&Change").press("Close");
    ui.window("Record Will Be Changed")
        .type("Caption:", "edited")
        .closeBox()
        .type("Caption:", "edited again")
        .press("Cancel");
    BrowsePhotos(app);
    // A question about unsaved changes would appear here as a message.
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(photoAt(finals).CAPTION.str(), "the finals");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PhotosTest, AChangeAnotherStationMadeFirstIsShownWithMessage38)
{
    // The order of the setup matters: this session reads the photo first and the other station
    // saves afterwards, so the form starts from a record that is already out of date.
    const long finals = addPhoto(4, "FINALS", "the finals");
    ASSERT_EQ(app.Photos.open(kf::Shared), kf::Ok);  // another station may write
    // Set by hand to match the open above, and put back to 0 before the close below, so the count
    // agrees with the state of the file.
    app.Photos.useCount = 1;
    app.Photos.watch();
    ASSERT_EQ(app.Photos.getAt(finals), kf::Ok);
    kf::Session otherStation;
    kf::KeyedFile<records::Photos> theirs(otherStation, records::PhotosFile);
    theirs.setName(app.Photos.name());
    ASSERT_EQ(theirs.open(kf::Shared), kf::Ok);
    ASSERT_EQ(theirs.getAt(finals), kf::Ok);
    theirs.rec.CAPTION = "their caption";
    ASSERT_EQ(theirs.put(), kf::Ok);
    theirs.close();

    // The first OK is refused and the form fills with the other station's caption, so "my caption"
    // is lost. The second OK, made from the fresh record, goes through.
    ui.window("Record Will Be Changed")
        .type("Caption:", "my caption")
        .press("OK")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.matches("Caption:").front()->shown, "their caption"); })
        .type("Caption:", "mine after all")
        .press("OK");
    ui.message("Record Was Not Updated").answer(ui::Ok);
    EXPECT_EQ(CallProcedure(app, ChangeRecord, UpdatePhoto), RequestCompleted);
    app.Photos.useCount = 0;
    app.Photos.close();
    // A single message, so the second save met no conflict.
    EXPECT_EQ(captions(), std::vector<std::string>{"Record Was Not Updated"});
    EXPECT_EQ(photoAt(finals).CAPTION.str(), "mine after all");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PhotosTest, TheFormCannotBeMadeSmallerThanItOpens)
{
    // Width and height are limited separately: 100 is raised to 260, the least width, while a
    // height of 300 is allowed and stays.
    ui.window("Record Will Be Added")
        .resize(100, 300)
        .inspect([](const ui::WindowModel& m) {
            ASSERT_TRUE(m.size);
            EXPECT_EQ(m.size->width, 260);
            EXPECT_EQ(m.size->height, 300);
        })
        .press("Cancel");
    // The form is called here without the list, so the test itself has to have the file in use and
    // hand over an empty record.
    FileUse use(app, app.Photos);
    app.Photos.clearBuffer();
    EXPECT_EQ(CallProcedure(app, InsertRecord, UpdatePhoto), RequestCancelled);
    EXPECT_TRUE(photos().empty());
    EXPECT_EQ(ui.leftovers(), "");
}
