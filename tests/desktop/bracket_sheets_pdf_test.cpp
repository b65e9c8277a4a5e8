// The bracket sheets and the score sheets on the bracket printed to the PDF file printer that
// Print Setup offers, through the Qt backend, and read back from the file with pdftotext.
#include "qt_app_fixture.h"

#include "brackets/builders/tourney_builders.h"
#include "formats/catalogue.h"
#include "printing/brackets/print_brackets.h"
#include "printing/score_sheet_brackets/print_score_sheet_brackets.h"
#include "tourney/weights/format_copy.h"

#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>

using namespace testing_support;

namespace {

// The fixture builds a small tournament with two weight classes and one decided bout, and the test
// prints it twice, as bracket sheets directly and as a score sheet through the preview. Both PDFs
// come back as text through readBack, so the checks look for words and not for their place on the
// page.
class BracketSheetsPdf : public QtAppTest {
protected:
    // The steps depend on each other: formats, file names, weights, bracket files, then wrestlers
    // and the result. A failed ASSERT here ends the setup, and GoogleTest then skips the test
    // body.
    void SetUp() override
    {
        const formats::BuiltCatalogue catalogue = formats::BuildCatalogueFile(KRV_CATALOGUE_SOURCE);
        ASSERT_TRUE(catalogue.errors.empty());
        ASSERT_EQ(formats::WriteCatalogue(app.session, catalogue.formats, app.Formats.name()), kf::Ok);
        // Only the record buffer of Misc is filled, with no add to its file; the name and date set
        // here are looked for in both PDFs.
        app.Misc.rec.TOURNEYNUM = 1;
        app.Misc.rec.OPENTRNY = 1;
        app.Misc.rec.NAME = "Spring Open";
        app.Misc.rec.DATE = "March 2, 2024";
        core::SetTourneyFileNames(app, 1);
        {
            // The inner block ends this use of Weights before CreateNewTourneyFiles runs.
            core::FileUse weights(app, app.Weights);
            short number = 0;
            for (const char* cls : {"103", "112"}) {
                app.Weights.clearBuffer();
                app.Weights.rec.NUMBER = ++number;
                app.Weights.rec.CLASS = cls;
                // The number has already been raised, so 103 is number 1 with pointer 2, and 112
                // is number 2 with pointer 3.
                app.Weights.rec.FORMATPTR = 2 + (number == 1 ? 0 : 1);
                ASSERT_TRUE(tourney::ApplyFormatToWeight(app));
                ASSERT_EQ(app.Weights.add(), kf::Ok);
            }
        }
        ASSERT_TRUE(brackets::CreateNewTourneyFiles(app, 101));
        // Two wrestlers in the first bout of 103, the top one through on a fall.
        core::FileUse wrestlers(app, app.wrestlers), slotFile(app, app.xRef), results(app, app.Results);
        // Only the first element has to name std::pair; the list takes its type from that one.
        for (auto [side, name] : {std::pair{1, "Adams"}, {2, "Baker"}}) {
            app.wrestlers.clearBuffer();
            app.wrestlers.rec.NAME = name;
            app.wrestlers.rec.TEAM = "CEN";
            app.wrestlers.rec.WEIGHT = "103";
            ASSERT_EQ(app.wrestlers.add(), kf::Ok);
            app.xRef.rec.WTCLASS = "103";
            app.xRef.rec.MCH = 1;
            app.xRef.rec.TOPBOTTOM = kf::Byte(side);
            // The class, bout and side set above form the key. The slot must already exist,
            // because the code reads and rewrites it and never adds one.
            ASSERT_EQ(app.xRef.get(records::X_XCOMBO), kf::Ok);
            // The slot refers to the wrestler by record position, which is known only after the
            // add above.
            app.xRef.rec.WRSNUM = kf::Long(app.wrestlers.position());
            ASSERT_EQ(app.xRef.put(), kf::Ok);
        }
        app.Results.rec.WTCLASS = "103";
        app.Results.rec.MCH = 1;
        ASSERT_EQ(app.Results.get(records::RTL_WTMCHKEY), kf::Ok);
        app.Results.rec.WRESTLED = 1;
        // Side 1 is Adams, stored in the loop above.
        app.Results.rec.WINNER = 1;
        app.Results.rec.HOWENDED = records::HowEnded::Fall;
        app.Results.rec.ENDMSG = "1:35";
        ASSERT_EQ(app.Results.put(), kf::Ok);
    }

    // Returns the text of the PDF, or an empty string with a recorded failure when pdftotext is
    // missing. The checks are non-fatal because ASSERT cannot be used in a function that returns a
    // value.
    std::string readBack(const std::filesystem::path& pdf)
    {
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty()) {
            ADD_FAILURE() << "pdftotext is missing: install poppler-utils (tools/install-deps.sh)";
            return {};
        }
        EXPECT_TRUE(std::filesystem::exists(pdf)) << "no PDF file was written";
        QProcess process;
        // The layout option keeps words of one printed line together, which a search for "Adams
        // CEN" relies on; the final dash sends the text to standard output.
        process.start(pdftotext, {"-layout", QString::fromStdString(pdf.string()), "-"});
        EXPECT_TRUE(process.waitForFinished(20000));
        return process.readAllStandardOutput().toStdString();
    }
};

TEST_F(BracketSheetsPdf, PrinterSheetsAndThePreviewsPrintGoToThePdfFile)
{
    // The printer sheets of every class, straight to the file.
    app.Printer = ui::PrinterSettings{.printerName = "Print to File (PDF)", .pdfFile = temp / "brackets.pdf"};
    app.PrintAllWeights = 1;
    app.BracketDisplayMode = 0;
    std::vector<std::string> notices;
    // Shared by both prints, so the notices collect in print order for the comparison at the end.
    const auto noticeOf = [&](QMessageBox& box) {
        notices.push_back(box.text().toStdString());
        box.accept();
    };
    // Registered before printing, since the box has to be answered while PrintBrackets runs.
    user.onDialog<QMessageBox>("the notice naming the file", noticeOf);
    printing::PrintBrackets(app, 1);
    std::string text = readBack(temp / "brackets.pdf");
    for (const char* shown : {"Spring Open", "March 2, 2024", "103", "112", "Adams CEN", "Baker CEN", "Bout:", "Fall 1:35"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " is not in\n" << text;

    // The score sheet through the preview, whose Print writes the file.
    app.Printer.pdfFile = temp / "score sheet.pdf";
    user.on("Report Preview", [&](QWidget& shown, ui::Window&) {
        screenshot(shown, "score_sheet_bracket_preview.png");
        expectAsLargeAsTheScreen(shown);
        click(shown, "Print");
    });
    user.onDialog<QMessageBox>("the notice naming the file", noticeOf);
    {
        // Leaves the record of 103 in the buffer as the class to print, now that PrintAllWeights
        // is turned off.
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = "103";
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
    }
    app.PrintAllWeights = 0;
    printing::PrintScoreSheetBrackets(app);
    EXPECT_EQ(user.problems(), "");
    // Each print on the PDF file printer says where it went.
    EXPECT_EQ(notices, (std::vector<std::string>{"The report was written to the PDF file\n" + (temp / "brackets.pdf").string(),
                                                 "The report was written to the PDF file\n" + (temp / "score sheet.pdf").string()}));
    text = readBack(temp / "score sheet.pdf");
    for (const char* shown : {"Spring Open", "Adams CEN", "Fall", "Pts earned in bye matches may not appear on bracket."})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " is not in\n" << text;
    // The bracket sheet shows "Fall 1:35", but the score sheet must give the fall without its
    // time.
    EXPECT_EQ(text.find("1:35"), std::string::npos);
}

}  // namespace
