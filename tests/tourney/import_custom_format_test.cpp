// Adding the format of a custom format file to the catalogue, and the files it refuses.
#include "app_fixture.h"
#include "small_catalogue.h"

#include "tourney/formats_admin/import_custom_format.h"

#include <fstream>
#include <functional>
#include <sstream>

using namespace testing_support;
using namespace tourney;
namespace fs = std::filesystem;

namespace {

// Runs the import on real files and checks what it leaves on disk. A test first writes the
// in-memory catalogue to disk, or leaves it out to see how the import copes without one, then
// writes a custom format file and passes it to import(), which scripts the dialog and the expected
// answer box. Results are read back from the catalogue file itself: by name after an addition,
// byte for byte after a refusal. The catalogue snapshot must be taken just before the import it is
// compared with.
class ImportCustomFormatTest : public AppTest {
protected:
    // ASSERT_EQ returns from this helper alone, so after a failed write the calling test still
    // runs on.
    void writeCatalogue() { ASSERT_EQ(formats::WriteCatalogue(app.session, catalogue, app.Formats.name()), kf::Ok); }

    // Uses EXPECT_EQ because ASSERT_EQ cannot be used in a function that returns a value. Files
    // that must exist together need different names.
    fs::path writeCustom(const records::FormatLayout& format, const std::string& name = "mine.CUS")
    {
        const fs::path file = temp.path() / name;
        EXPECT_EQ(formats::WriteCustomFormat(app.session, format, file), kf::Ok);
        return file;
    }

    // A copy of a catalogue format (the 8-line one, or the 4-line one) under another name.
    records::FormatLayout custom(const std::string& name, bool fourLines = false)
    {
        records::FormatLayout f = fourLines ? catalogue.back() : catalogue.front();
        f.NAME = name;
        return f;
    }

    // The answers are queued before the call because the import asks for them while it runs. The
    // empty leftovers prove that both the dialog and the box with this caption appeared, so a
    // refusal where "Record Added" was expected fails here.
    void import(const fs::path& file, const std::string& answeredCaption)
    {
        ui.fileDialog("Select Custom File").choose(file);
        ui.message(answeredCaption).answer(ui::Ok);
        ImportCustomFormat(app);
        EXPECT_EQ(ui.leftovers(), "");
        // Whether it adds or refuses, the import must leave the shared catalogue closed and its
        // use count back at zero.
        EXPECT_FALSE(app.Formats.isOpen());
        EXPECT_EQ(app.Formats.useCount, 0);
    }

    // The catalogue's formats in record order, as another program reads them.
    std::string catalogueNames()
    {
        // Opens the file through a separate KeyedFile, so the app's own record buffer and position
        // play no part. A failed open returns the error text in angle brackets, which makes the
        // caller's comparison fail with the reason in view.
        kf::KeyedFile<records::FormatLayout> f(app.session, records::FormatsFile);
        f.setName(app.Formats.name());
        if (f.open(kf::ReadOnly | kf::DenyNone) != kf::Ok) return "<" + app.session.error().text + ">";
        std::string out;
        EXPECT_EQ(f.set(), kf::Ok);
        while (f.next() == kf::Ok) out += (out.empty() ? "" : "|") + f.rec.NAME.str();
        return out;
    }

    // Catches changes that the names alone would not show. A missing file gives an empty string,
    // the same as an empty file, so tests of absence use fs::exists instead.
    std::string catalogueBytes() const
    {
        std::ostringstream s;
        s << std::ifstream(app.Formats.name(), std::ios::binary).rdbuf();
        return s.str();
    }

    // Valid only once a box has been shown, since back() on an empty list is undefined.
    const ui::MessageBox& lastBox() const { return ui.messages().back().box; }

    // Exists in memory only until writeCatalogue() is called. custom() relies on the order: the
    // 8-line format first, the 4-line one last.
    std::vector<records::FormatLayout> catalogue = SmallCatalogue();
};

}  // namespace

TEST_F(ImportCustomFormatTest, AddsTheFormatAtTheEndOfTheCatalogueFieldForField)
{
    writeCatalogue();
    const records::FormatLayout mine = custom("08:My Bracket");
    const fs::path file = writeCustom(mine);
    import(file, "Record Added");

    // The name is padded to 30 characters: 13 for "08:My Bracket" and 17 blanks.
    EXPECT_EQ(lastBox().text, "Added:  08:My Bracket" + std::string(17, ' '));
    EXPECT_EQ(catalogueNames(), "08:Single Elim 3rd|04:WB 3rd|08:My Bracket");
    EXPECT_EQ(app.CustomFormatFileName, file);
    const ui::ShownFileDialog& dialog = ui.fileDialogs().front();
    EXPECT_EQ(dialog.request.filter, "Custom|*.CUS|All Files|*.*");
    // Compares the folders as places on disk, so a different spelling of the same path passes.
    EXPECT_TRUE(fs::equivalent(dialog.request.folder, app.ProgramFolder));
    EXPECT_FALSE(dialog.request.save);

    kf::KeyedFile<records::FormatLayout> stored(app.session, records::FormatsFile);
    stored.setName(app.Formats.name());
    ASSERT_EQ(stored.open(kf::ReadOnly), kf::Ok);
    // The first format of a new catalogue is at record 2, as the next test checks, so after two
    // formats the third is at record 4.
    ASSERT_EQ(stored.getAt(4), kf::Ok);
    EXPECT_EQ(stored.rec, mine);
}

TEST_F(ImportCustomFormatTest, WithoutACatalogueTheImportCreatesOneWithTheFormatFirst)
{
    import(writeCustom(custom("08:My Bracket")), "Record Added");
    EXPECT_EQ(catalogueNames(), "08:My Bracket");
    kf::KeyedFile<records::FormatLayout> stored(app.session, records::FormatsFile);
    stored.setName(app.Formats.name());
    ASSERT_EQ(stored.open(kf::ReadOnly), kf::Ok);
    EXPECT_EQ(stored.getAt(2), kf::Ok);
}

TEST_F(ImportCustomFormatTest, ANameTheCatalogueHoldsInAnyCaseIsADuplicate)
{
    writeCatalogue();
    const fs::path mine = writeCustom(custom("08:My Bracket"));
    import(mine, "Record Added");
    // Taken after the first import, so both duplicates are measured against a catalogue of three
    // formats.
    const std::string before = catalogueBytes();

    // The first file repeats the name exactly; the second differs from "04:WB 3rd" only in case
    // and comes from another file.
    for (const fs::path& file : {mine, writeCustom(custom("04:wb 3RD", true), "other.cus")}) {
        SCOPED_TRACE(file.string());
        import(file, "Error!");
        EXPECT_EQ(lastBox().text, "Duplicate Format");
        EXPECT_EQ(catalogueBytes(), before);
    }
}

TEST_F(ImportCustomFormatTest, AFileWithoutASoundNamedFormatIsRefusedAndTheCatalogueUntouched)
{
    writeCatalogue();
    const std::string before = catalogueBytes();
    const fs::path damaged = temp.path() / "damaged.CUS";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // import opens the file.
    std::ofstream(damaged) << "this is not a format file";
    const fs::path empty = temp.path() / "empty.CUS";
    // A properly created format file without a single record, so it is refused for holding no
    // format and not as damaged.
    kf::KeyedFile<records::FormatLayout> made(app.session, records::CustomFormatFile);
    made.setName(empty);
    ASSERT_EQ(made.create(), kf::Ok);
    records::FormatLayout broken = custom("08:Broken");
    broken.WA(1, 1) = 1;  // the winner of match 1 would wrestle match 1 again
    records::FormatLayout shortSheet = custom("04:Short Sheet", true);
    shortSheet.LINES = 3;  // its brackets would print the first bout alone

    struct Case {
        fs::path file;
        std::string text;  // the start of the message
    };
    // The files are all written while this array is built, before the first import, hence a
    // separate name for each.
    const Case cases[] = {
        {damaged, "Invalid Record Declaration: file is not a database (47)|" + damaged.string()},
        {empty, "No custom format found in|" + empty.string()},
        {writeCustom(custom(""), "blank.CUS"), "The custom format has no name|"},
        {writeCustom(broken, "broken.CUS"), "Format 08:Broken cannot be used:|Match 1"},
        {writeCustom(shortSheet, "short.CUS"), "Format 04:Short Sheet cannot be used:|The bracket sheet does not draw "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        import(c.file, "Error!");
        // Only the start is compared, because the rest of some messages is not spelled out in the
        // cases. The full text is printed on failure.
        EXPECT_EQ(lastBox().text.substr(0, c.text.size()), c.text) << lastBox().text;
        EXPECT_EQ(catalogueBytes(), before);
    }

    // Nor is a missing catalogue created for a refused file.
    fs::remove(app.Formats.name());
    import(damaged, "Error!");
    EXPECT_FALSE(fs::exists(app.Formats.name()));
}

// The name is copied into every weight class built on the format and printed on its lists: a
// control character is refused naming the file, and what shows nothing goes from its ends.
TEST_F(ImportCustomFormatTest, HostileNamesAreRefusedOrStoredWithoutWhatShowsNothing)
{
    writeCatalogue();
    struct Case {
        const char* what;
        std::string name;
        std::string refusal;  // before the file's name; empty: added under `stored`
        std::string stored;
        bool fourLines = false;  // a format of 4 lines, which a name of "04:" fits
    };
    // Positions count characters from 1, not bytes: in "08:Line\nBreak" the break follows seven
    // characters and is the 8th. The NUL case passes its length because a plain literal would end
    // at the NUL. Some literals are split so that a following digit or letter such as "d" is not
    // read as part of the hex escape.
    const Case cases[] = {
        {"a line break", "08:Line\nBreak", "The custom format's name holds a control character (U+000A) at character 8", ""},
        {"a NUL", std::string("08:A\0B", 6), "The custom format's name holds a control character (U+0000) at character 5", ""},
        {"a bell", "08:Ring\a", "The custom format's name holds a control character (U+0007) at character 8", ""},
        {"a C1 control", "08:Next\xC2\x85Line", "The custom format's name holds a control character (U+0085) at character 8",
         ""},
        {"a right-to-left override", "08:\xE2\x80\xAE" "dessiK", "The custom format's name holds a control character "
                                                                 "(U+202E) at character 4", ""},
        {"a no-break space alone", "\xC2\xA0", "The custom format has no name", ""},
        {"a zero-width space alone", "\xE2\x80\x8B", "The custom format has no name", ""},
        {"a soft hyphen after the size", "04:\xC2\xAD", "The custom format has no name", "", true},
        {"a no-break space after the size", "04:\xC2\xA0", "The custom format has no name", "", true},
        {"a Hangul filler and a Braille blank after the size", "04:\xE3\x85\xA4\xE2\xA0\x80",
         "The custom format has no name", "", true},
        {"a line separator", "08:Line\xE2\x80\xA8" "Break",
         "The custom format's name holds a control character (U+2028) at character 8", ""},
        {"a paragraph separator", "08:Pool\xE2\x80\xA9",
         "The custom format's name holds a control character (U+2029) at character 8", ""},
        {"blanks before", "  08:Padded", "", "08:Padded"},
        {"a byte-order mark and a no-break space", "\xEF\xBB\xBF" "08:Marked\xC2\xA0", "", "08:Marked"},
        {"a no-break space inside", "08:St.\xC2\xA0Mary", "", "08:St.\xC2\xA0Mary"},
    };
    // Grows with each accepted case, since added formats stay in the catalogue for the cases after
    // it.
    std::string names = catalogueNames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = catalogueBytes();
        // Every case reuses one file name, so each write has to replace the format of the case
        // before.
        const fs::path file = writeCustom(custom(c.name, c.fourLines), "hostile.CUS");
        if (!c.refusal.empty()) {
            import(file, "Error!");
            EXPECT_EQ(lastBox().text, c.refusal + "|" + file.string());
            EXPECT_EQ(catalogueBytes(), before);
            continue;
        }
        import(file, "Record Added");
        names += "|" + c.stored;
        EXPECT_EQ(catalogueNames(), names);
    }
    // A name that differs only in what shows nothing is the same name.
    const std::string before = catalogueBytes();
    import(writeCustom(custom("\xE2\x80\x8B" "08:padded "), "again.CUS"), "Error!");
    // Trimmed, the name is "08:padded", which matches the "08:Padded" added in the loop once case
    // is ignored.
    EXPECT_EQ(lastBox().text, "Duplicate Format");
    EXPECT_EQ(catalogueBytes(), before);
}

TEST_F(ImportCustomFormatTest, CancellingTheDialogChangesNothing)
{
    writeCatalogue();
    const std::string before = catalogueBytes();
    // The import() helper would choose a file and expect a box, so this test scripts the dialog
    // itself.
    ui.fileDialog("Select Custom File").cancel();
    ImportCustomFormat(app);
    EXPECT_TRUE(ui.messages().empty());
    // A successful import records the chosen path here; a cancelled one must leave it empty.
    EXPECT_TRUE(app.CustomFormatFileName.empty());
    EXPECT_EQ(catalogueBytes(), before);
}
