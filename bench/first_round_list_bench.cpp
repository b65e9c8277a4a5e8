// Print All of the first-round bout list for a tournament of 14 weight classes on 64-line
// formats (896 wrestlers, 448 first-round bouts): to a text file, and through the report
// "First Round Bouts" to a PDF file. Each round is interleaved with its floor: the same slots,
// wrestlers and teams read by hand-written SQLite statements and the same number of lines
// written to a file with one fsync. Prints the medians, the ratios and the absolute times.
// Not run by the tests.
//
//     QT_QPA_PLATFORM=offscreen build/bench/first_round_list_bench [path/to/formats/catalogue.txt]
#include "timings.h"
#include "catalogue_folder.h"
#include "brackets/builders/tourney_builders.h"
#include "core/app/open_data_file.h"
#include "core/records/output_kind.h"
#include "formats/catalogue.h"
#include "print/qt/pdf_output.h"
#include "printing/bout_lists/first_round_bouts.h"
#include "printing/bout_lists/print_scope.h"
#include "tourney/weights/format_copy.h"
#include "ui/scripted_runtime.h"

#include <QGuiApplication>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
// With 64 lines a class has 32 first-round bouts, so 14 classes give the 448 bouts and 896
// wrestlers; the floor loops over the same two constants.
constexpr int kClasses = 14;
constexpr int kLines = 64;

// Never returns, so code after a failed check can take the step as done. Status 2 keeps a failed
// step apart from the status 1 that main returns when there is no format.
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "first_round_list_bench: %s failed\n", what);
    std::exit(2);
}

// 14 classes, every line filled with a wrestler of one of 20 teams.
void BuildTournament(core::App& app, ui::ScriptedRuntime& rt, long format)
{
    // The weight classes and their slots must exist first, because the loops below only look slots
    // up and fill them in.
    if (!bench::BuildWeightClasses(app, rt, format, kClasses)) fail("build");
    core::FileUse teams(app, app.Team), wrestlers(app, app.wrestlers), xref(app, app.xRef), misc(app, app.Misc);
    for (int t = 1; t <= 20; ++t) {
        app.Team.clearBuffer();
        app.Team.rec.ABBRV = "T" + std::to_string(t);
        app.Team.rec.NAME = "Team number " + std::to_string(t) + " High School";
        if (app.Team.add() != kf::Ok) fail("teams");
    }
    // Both files go into stream mode before the 896 wrestler adds and slot rewrites, and the flush
    // after the loops ends it. A failure there counts as a failed build.
    if (app.wrestlers.stream() != kf::Ok || app.xRef.stream() != kf::Ok) fail("stream");
    for (int c = 1; c <= kClasses; ++c) {
        // Class names run from 105 to 170 in steps of 5. They have to match the names the weight
        // classes were built with, or the slot lookup below ends the run.
        const std::string cls = std::to_string(100 + 5 * c);
        for (int line = 1; line <= kLines; ++line) {
            app.wrestlers.clearBuffer();
            app.wrestlers.rec.NAME = "Wrestler " + cls + "-" + std::to_string(line);
            app.wrestlers.rec.WEIGHT = cls;
            app.wrestlers.rec.TEAM = "T" + std::to_string(1 + (line + c) % 20);
            app.wrestlers.rec.YEAR = "11";
            app.wrestlers.rec.WINLOSE(1, 1) = kf::Byte(line % 20);
            if (app.wrestlers.add() != kf::Ok) fail("wrestlers");
            app.xRef.rec.WTCLASS = cls;
            app.xRef.rec.MCH = kf::Byte((line + 1) / 2);
            app.xRef.rec.TOPBOTTOM = records::SideOfLine(line);
            if (app.xRef.get(records::X_XCOMBO) != kf::Ok) fail("slot");
            // Links the slot to the wrestler just added, so the position has to be read before the
            // next add moves it. The get has filled the rest of the slot record, and the put
            // changes nothing but this link.
            app.xRef.rec.WRSNUM = kf::Long(app.wrestlers.position());
            if (app.xRef.put() != kf::Ok) fail("slot write");
        }
    }
    if (app.wrestlers.flush() != kf::Ok || app.xRef.flush() != kf::Ok) fail("flush");
    app.Misc.clearBuffer();
    app.Misc.rec.NAME = "Benchmark Open";
    app.Misc.rec.STATUS = records::TourneyStatus::EnteringResults;
    if (app.Misc.add() != kf::Ok) fail("misc");
    // Makes the Misc record just added the open tournament, so this has to follow the add.
    app.OpenTourneyPointer = long(app.Misc.position());
}

// The floor: the same rows by hand, the same number of lines into a file, one fsync.
double Floor(const core::App& app, const std::filesystem::path& out)
{
    // The clock starts before the database is opened, so the floor also pays for opening,
    // attaching, preparing and closing.
    const auto start = Clock::now();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(app.xRef.name().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) fail("floor open");
    // The slots, wrestlers and teams are in three database files. Attaching the other two as w and
    // t lets one connection read them all.
    const std::string attach = "ATTACH '" + app.wrestlers.name().string() + "' AS w; ATTACH '" +
                               app.Team.name().string() + "' AS t;";
    if (sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail("floor attach");
    sqlite3_stmt* slot = nullptr;
    sqlite3_stmt* wrestler = nullptr;
    sqlite3_stmt* team = nullptr;
    // Three single-row lookups follow the links from slot to wrestler to team. NOCASE makes the
    // comparison of class and team abbreviation ignore ASCII case.
    if (sqlite3_prepare_v2(db, "SELECT BIGMATCH, WRSNUM FROM xRef WHERE WTCLASS = ?1 COLLATE NOCASE AND MCH = ?2 AND TOPBOTTOM = ?3",
                           -1, &slot, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT NAME, TEAM, YEAR FROM w.wrestlers WHERE _pos = ?1", -1, &wrestler, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT NAME FROM t.Team WHERE ABBRV = ?1 COLLATE NOCASE", -1, &team, nullptr) != SQLITE_OK)
        fail("floor statements");
    std::FILE* file = std::fopen(out.c_str(), "w");
    if (!file) fail("floor file");
    // A NULL column becomes an empty string, because printf must not be given a null pointer. The
    // pointer returned belongs to the statement and lasts only until that statement is stepped,
    // reset or finalized.
    auto text = [](sqlite3_stmt* s, int col) {
        const unsigned char* t = sqlite3_column_text(s, col);
        return t ? reinterpret_cast<const char*>(t) : "";
    };
    for (int c = 1; c <= kClasses; ++c) {
        const std::string cls = std::to_string(100 + 5 * c);
        std::fprintf(file, "Wt Class: %s\n", cls.c_str());
        for (int m = 1; m <= kLines / 2; ++m) {
            for (int side = 1; side <= 2; ++side) {
                // Each statement is reset just before its next use and not straight after its
                // step, because the fprintf below still reads columns from all three current rows.
                sqlite3_reset(slot);
                sqlite3_bind_text(slot, 1, cls.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(slot, 2, m);
                sqlite3_bind_int(slot, 3, side);
                if (sqlite3_step(slot) != SQLITE_ROW) fail("floor slot");
                sqlite3_reset(wrestler);
                // Column 1 of the slot is WRSNUM, which holds the wrestler's _pos.
                sqlite3_bind_int64(wrestler, 1, sqlite3_column_int64(slot, 1));
                if (sqlite3_step(wrestler) != SQLITE_ROW) fail("floor wrestler");
                sqlite3_reset(team);
                sqlite3_bind_text(team, 1, text(wrestler, 1), -1, SQLITE_TRANSIENT);
                // A missing team prints as an empty name, while a missing slot or wrestler ends
                // the run.
                const char* teamName = sqlite3_step(team) == SQLITE_ROW ? text(team, 0) : "";
                std::fprintf(file, "%6d %s, %s %s\n", sqlite3_column_int(slot, 0), text(wrestler, 0), teamName,
                             text(wrestler, 2));
            }
            std::fputc('\n', file);
        }
    }
    // The order matters: fsync only covers what has left the stdio buffer, so the buffer is
    // flushed first.
    std::fflush(file);
    ::fsync(fileno(file));
    std::fclose(file);
    // SQLite refuses to close a connection that still has unfinalized statements, so these go
    // before the close.
    sqlite3_finalize(slot);
    sqlite3_finalize(wrestler);
    sqlite3_finalize(team);
    sqlite3_close(db);
    return bench::MsSince(start);
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt needs its application object before it can work with fonts and draw pages, so it is
    // created first and lives to the end of main.
    QGuiApplication qt(argc, argv);
    const char* source = argc > 1 ? argv[1] : KRV_CATALOGUE_SOURCE;
    ui::ScriptedRuntime rt;
    core::App app(rt);
    const bench::CatalogueStart started = bench::StartCatalogueFolder(app, source);
    const std::filesystem::path folder = started.folder;
    const long format = started.format;
    if (format == 0) return 1;
    BuildTournament(app, rt, format);
    std::filesystem::create_directories(folder / "export");

    std::vector<double> text, pdf, floor;
    std::size_t pages = 0;
    for (int round = 0; round < 5; ++round) {
        app.OutputChoice = records::OutputKind::TextFile;
        // The answer to the file dialog is scripted before the call that opens the dialog, since
        // nobody is there to give it.
        rt.fileDialog("Select Text File").choose(folder / "export" / "first.txt");
        auto start = Clock::now();
        printing::FirstRoundBoutsOutput(app, printing::PrintAll);
        text.push_back(bench::MsSince(start));

        // The floor runs between the text and PDF outputs of the same round, so a slow spell of
        // the machine tends to touch all three.
        floor.push_back(Floor(app, folder / "export" / "floor.txt"));

        app.OutputChoice = records::OutputKind::Printer;
        rt.window("Generating Report").tickUntilClosed();
        rt.window("Report Preview").press("Print");
        start = Clock::now();
        printing::FirstRoundBoutsOutput(app, printing::PrintAll);
        if (rt.printed().empty()) fail("report");
        // Takes the document printed last, which is the one from this round.
        const print::Document& doc = rt.printed().back().document;
        pages = doc.pageCount();
        if (!print::writePdf(doc, folder / "first.pdf")) fail("pdf");
        // The PDF time covers both making the report and writing the file.
        pdf.push_back(bench::MsSince(start));
    }
    // The size has to be read before the folder is removed on the next line.
    const std::size_t lines = std::filesystem::file_size(folder / "export" / "first.txt");
    std::filesystem::remove_all(folder);
    // Both ratios divide by this one median, so a text time of 30 ms over a floor of 10 ms prints
    // as 3.0.
    const double f = bench::Median(floor);
    std::printf("Print All of the first-round list, %d classes of %d lines (%zu bytes of text, %zu PDF pages), "
                "median of 5:\n",
                kClasses, kLines, lines, pages);
    std::printf("  text file %.1f ms, PDF %.1f ms; floor (hand-written SQLite reads, one fsync) %.1f ms; "
                "ratios %.1f and %.1f\n",
                bench::Median(text), bench::Median(pdf), f, bench::Median(text) / f, bench::Median(pdf) / f);
    return 0;
}
