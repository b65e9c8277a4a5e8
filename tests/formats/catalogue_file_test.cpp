// The catalogue written through the keyed-file layer, custom format files, and installing the
// delivered catalogue into a data folder.
#include "catalogue_fixture.h"
#include "temp_folder.h"
#include "core/formats/install_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace formats_test {
namespace {

using records::FormatLayout;
using testing_support::InTempFolder;

// Format records are written to real files in a temporary folder and then read back through a
// separately opened keyed file, so the checks see what reached the disk. The fixture's one session
// carries both the writing and the reading, and after a failed write it holds the error text and
// code. The install tests first lay out a delivered catalogue under "program", then run the
// install against a data folder in a different starting state: absent, filled, empty or
// unreadable. The last test leaves the fixture aside and opens the catalogue that the build itself
// delivered.
class CatalogueFile : public InTempFolder {
protected:
    // Creates the parent folders first, so a test can name a nested path such as
    // program/data/formats.tps directly. A failed write is recorded but does not stop the test,
    // because a method that returns a value cannot use ASSERT. The path comes back so that it can
    // be handed straight to the install.
    std::filesystem::path writeCatalogue(const std::filesystem::path& file,
                                         const std::vector<FormatLayout>& formats = Catalogue().formats)
    {
        std::filesystem::create_directories(file.parent_path());
        EXPECT_EQ(formats::WriteCatalogue(session, formats, file), kf::Ok) << session.error().text;
        return file;
    }

    kf::Session session;
};

// Reads the file in two ways: by position, which must give the default format, and in sequence,
// which must give the source's order.
TEST_F(CatalogueFile, HoldsEveryFormatInOrderWithTheDefaultAtPosition2)
{
    const auto file = writeCatalogue(temp / "formats.tps");
    // A build must not leave a half-way file of this name beside the finished catalogue.
    EXPECT_FALSE(kf::Session::exists(temp / "formats.tps.new"));
    kf::KeyedFile<FormatLayout> formats(session, records::FormatsFile);
    formats.setName(file);
    ASSERT_EQ(formats.open(), kf::Ok);
    EXPECT_EQ(formats.records(), (long long)Catalogue().formats.size());
    // Positions are not record counts: the first format written stands at position 2, even in a
    // file of one record.
    ASSERT_EQ(formats.getAt(2), kf::Ok);
    EXPECT_EQ(formats.rec.NAME, "04:WB 3rd");
    // Starts the sequence again from the beginning. Without it, next() would not be certain to
    // start at the first format after the read by position.
    ASSERT_EQ(formats.set(), kf::Ok);
    for (const FormatLayout& expected : Catalogue().formats) {
        ASSERT_EQ(formats.next(), kf::Ok);
        EXPECT_TRUE(formats.rec == expected) << expected.NAME.str();
    }
    // The name key finds a format whatever the case, as the import's duplicate test needs.
    formats.clearBuffer();
    // Only the key field is filled, in lower case. The stored spelling two lines below proves that
    // the record was read from the file and not left over in the buffer.
    formats.rec.NAME = "16:dbl elim 6 places";
    ASSERT_EQ(formats.get(records::RND_FORMATKEY), kf::Ok);
    EXPECT_EQ(formats.rec.NAME, "16:Dbl Elim 6 Places");
}

TEST_F(CatalogueFile, WritingAgainReplacesTheFileWhole)
{
    const auto file = writeCatalogue(temp / "formats.tps");
    // The second list is shorter on purpose: a write that added to the file or updated it in place
    // would leave more than one record.
    writeCatalogue(file, {Format("06:Round Robin")});
    kf::KeyedFile<FormatLayout> formats(session, records::FormatsFile);
    formats.setName(file);
    ASSERT_EQ(formats.open(), kf::Ok);
    EXPECT_EQ(formats.records(), 1);
    ASSERT_EQ(formats.getAt(2), kf::Ok);
    EXPECT_EQ(formats.rec.NAME, "06:Round Robin");
}

TEST_F(CatalogueFile, AFailedWriteReportsItsErrorAndLeavesNothingBehind)
{
    // The fixture's helper is bypassed here, since it would create the missing folder and expect
    // success.
    const auto file = temp / "no such folder" / "formats.tps";
    EXPECT_NE(formats::WriteCatalogue(session, Catalogue().formats, file), kf::Ok);
    EXPECT_NE(session.errorCode(), kf::Ok);
    EXPECT_FALSE(kf::Session::exists(file));
}

// Another build of the same catalogue under way (its file open) is neither disturbed nor in
// the way, and a finished build leaves nothing but the catalogue beside it.
TEST_F(CatalogueFile, TwoBuildsOfOneCatalogueDoNotMeet)
{
    const auto file = temp / "formats.tps";
    kf::KeyedFile<FormatLayout> other(session, records::FormatsFile);
    other.setName(temp / "formats.tps.new");
    ASSERT_EQ(other.create(), kf::Ok);
    // DenyAll keeps the file locked for the whole of the build below, so a build that needed this
    // very name for its own work would fail.
    ASSERT_EQ(other.open(kf::ReadWrite | kf::DenyAll), kf::Ok);

    writeCatalogue(file, {Format("06:Round Robin")});
    // Still no records: the build wrote nothing into the file that the other one holds open.
    EXPECT_EQ(other.records(), 0);
    other.close();
    std::vector<std::string> beside;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) beside.push_back(entry.path().filename());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::ranges::sort(beside);
    // formats.tps.new is the file created above by this test, which the build must not delete. A
    // third name would be something the build left behind.
    EXPECT_EQ(beside, (std::vector<std::string>{"formats.tps", "formats.tps.new"}));
}

TEST_F(CatalogueFile, ACustomFormatFileHoldsItsFormatAtPosition2)
{
    // Any format but the catalogue's first will do here: finding it at position 2 shows that the
    // chosen one was written, not the default.
    const FormatLayout& chosen = Format("16:WB 3rd, Cons 5th");
    const auto file = temp / "wb3rd.CUS";
    ASSERT_EQ(formats::WriteCustomFormat(session, chosen, file), kf::Ok) << session.error().text;
    kf::KeyedFile<FormatLayout> custom(session, records::CustomFormatFile);
    custom.setName(file);
    ASSERT_EQ(custom.open(), kf::Ok);
    EXPECT_EQ(custom.records(), 1);
    ASSERT_EQ(custom.getAt(2), kf::Ok);
    EXPECT_TRUE(custom.rec == chosen);
}

TEST_F(CatalogueFile, InstallingCopiesTheDeliveredCatalogueIntoAFreshDataFolder)
{
    const auto delivered = writeCatalogue(temp / "program" / "formats.tps");
    // Only "program" exists at this point, so the install has to make the data folder itself.
    const auto data = temp / "program" / "data";
    core::CatalogueInstall done = core::InstallFormatCatalogue(session, delivered, data);
    EXPECT_EQ(done.code, kf::Ok) << session.error().text;
    // A code of Ok does not tell whether anything was copied, as it is also returned when an
    // existing catalogue is kept. Callers must look at this flag.
    EXPECT_TRUE(done.copied);
    kf::KeyedFile<FormatLayout> formats(session, records::FormatsFile);
    formats.setName(data / "formats.tps");
    ASSERT_EQ(formats.open(), kf::Ok);
    EXPECT_EQ(formats.records(), (long long)Catalogue().formats.size());
    ASSERT_EQ(formats.getAt(2), kf::Ok);
    EXPECT_EQ(formats.rec.NAME, "04:WB 3rd");
}

TEST_F(CatalogueFile, InstallingLeavesAnExistingCatalogueAlone)
{
    const auto delivered = writeCatalogue(temp / "program" / "formats.tps");
    const auto data = temp / "program" / "data";
    // The user's catalogue: its own first format and an imported one.
    writeCatalogue(data / "formats.tps", {Format("08:Round Robin"), Format("16:Dbl Elim 8 Places")});
    core::CatalogueInstall done = core::InstallFormatCatalogue(session, delivered, data);
    EXPECT_EQ(done.code, kf::Ok);
    EXPECT_FALSE(done.copied);
    kf::KeyedFile<FormatLayout> formats(session, records::FormatsFile);
    formats.setName(data / "formats.tps");
    ASSERT_EQ(formats.open(), kf::Ok);
    // Both the count and the first name differ from the delivered catalogue, so a replaced or
    // merged file would show up in one of them.
    EXPECT_EQ(formats.records(), 2);
    ASSERT_EQ(formats.getAt(2), kf::Ok);
    EXPECT_EQ(formats.rec.NAME, "08:Round Robin");
}

// Opening the catalogue while the delivered one was missing (New Tourney, Round Names) made an
// empty one; the next start puts the delivered catalogue in its place.
TEST_F(CatalogueFile, InstallingReplacesACatalogueThatHoldsNoFormat)
{
    const auto delivered = writeCatalogue(temp / "program" / "formats.tps");
    const auto data = temp / "program" / "data";
    std::filesystem::create_directories(data);
    {
        // The inner block ends this file object before the install runs, so the test holds no
        // handle on the file that is to be replaced.
        kf::KeyedFile<FormatLayout> empty(session, records::FormatsFile);
        empty.setName(data / "formats.tps");
        ASSERT_EQ(empty.create(), kf::Ok);
    }
    core::CatalogueInstall done = core::InstallFormatCatalogue(session, delivered, data);
    EXPECT_EQ(done.code, kf::Ok) << session.error().text;
    EXPECT_TRUE(done.copied);
    kf::KeyedFile<FormatLayout> formats(session, records::FormatsFile);
    formats.setName(data / "formats.tps");
    ASSERT_EQ(formats.open(), kf::Ok);
    EXPECT_EQ(formats.records(), (long long)Catalogue().formats.size());
    ASSERT_EQ(formats.getAt(2), kf::Ok);
    EXPECT_EQ(formats.rec.NAME, "04:WB 3rd");
}

// A file that is no catalogue the layer can read is not thrown away: opening it tells what is wrong.
TEST_F(CatalogueFile, InstallingLeavesACatalogueItCannotReadAlone)
{
    const auto delivered = writeCatalogue(temp / "program" / "formats.tps");
    const auto data = temp / "program" / "data";
    std::filesystem::create_directories(data);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the install looks at it.
    std::ofstream(data / "formats.tps") << "not a catalogue";
    core::CatalogueInstall done = core::InstallFormatCatalogue(session, delivered, data);
    // An unreadable catalogue is not an install error: the result is the same as for a good one
    // that is kept.
    EXPECT_EQ(done.code, kf::Ok);
    EXPECT_FALSE(done.copied);
    std::ifstream kept(data / "formats.tps");
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "not a catalogue");
}

TEST_F(CatalogueFile, InstallingWithoutADeliveredCatalogueSaysSo)
{
    const auto data = temp / "data";
    core::CatalogueInstall done = core::InstallFormatCatalogue(session, temp / "missing.tps", data);
    // The missing source is reported by its own code, and no empty catalogue may be left in the
    // data folder, as checked below.
    EXPECT_EQ(done.code, kf::NoFile);
    EXPECT_FALSE(done.copied);
    EXPECT_FALSE(kf::Session::exists(data / "formats.tps"));
}

// The build delivers the catalogue beside the program.
TEST(DeliveredCatalogue, SitsBesideTheProgramWithTheDefaultAtPosition2)
{
    kf::Session session;
    kf::KeyedFile<FormatLayout> formats(session, records::FormatsFile);
    formats.setName(DELIVERED_CATALOGUE);
    // Opened for reading and without locking others out, because this is the build's own product
    // and not a copy in a temporary folder.
    ASSERT_EQ(formats.open(kf::ReadOnly | kf::DenyNone), kf::Ok) << DELIVERED_CATALOGUE;
    EXPECT_EQ(formats.records(), (long long)Catalogue().formats.size());
    ASSERT_EQ(formats.getAt(2), kf::Ok);
    // Compares the whole record, not just the name, so a delivered file made from an older source
    // fails here if its first format has changed.
    EXPECT_TRUE(formats.rec == Catalogue().formats.front());
}

}  // namespace
}  // namespace formats_test
