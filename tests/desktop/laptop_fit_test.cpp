// What a new user found cut on a 1366 x 768 laptop, each window opened as the program opens it
// and looked at on its widgets: the report preview's page, the columns and frames of the
// seeding and import lists, the web site name's limit, Tourney Info's tabs and the output file
// of Print Setup.
#include "qt_app_fixture.h"

#include "brackets/seeding_windows/seeding_window_kinds.h"
#include "brackets/seeding_windows/select_weight_to_seed.h"
#include "core/browse/handshake.h"
#include "core/output/print_preview.h"
#include "entries/exchange/reading_choice_window.h"
#include "entries/preentry/wrestlers_from_import.h"
#include "entries/teams/import_teams.h"
#include "reports/web_site/web_site_name_window.h"
#include "tourney/tourney_files/tourney_info.h"
#include "ui/window.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <vector>

using namespace testing_support;

namespace {

class LaptopFit : public QtAppTest {
protected:
    // Tournament 1 in Misc with its five files, current as the frame leaves an open one.
    long addLaptopTourney()
    {
        core::FileUse misc(app, app.Misc);
        app.Misc.clearBuffer();
        app.Misc.rec.NAME = "Spring Open";
        app.Misc.rec.TOURNEYNUM = 1;
        app.Misc.rec.STATUS = records::TourneyStatus::OpenNotFullySetup;
        EXPECT_EQ(app.Misc.add(), kf::Ok);
        const long position = long(app.Misc.position());
        const records::Misc added = app.Misc.rec;
        core::SetTourneyFileNames(app, 1);
        for (kf::FileBase* f :
             std::array<kf::FileBase*, 5>{&app.Weights, &app.Results, &app.Team, &app.wrestlers, &app.xRef}) {
            core::CreateDataFile(app, *f);
            f->close();
        }
        app.Misc.rec = added;
        app.OpenTourneyPointer = position;
        return position;
    }
};

// The lists of a window from left to right.
std::vector<QTreeWidget*> laptopListsOf(QWidget& shown)
{
    std::vector<QTreeWidget*> lists;
    for (QTreeWidget* t : shown.findChildren<QTreeWidget*>())
        if (t->isVisible()) lists.push_back(t);
    std::sort(lists.begin(), lists.end(), [&shown](QTreeWidget* a, QTreeWidget* b) {
        return a->mapTo(&shown, QPoint()).x() < b->mapTo(&shown, QPoint()).x();
    });
    return lists;
}

// The room a cell's text has: the column less the margins Qt's style keeps around the text.
int laptopTextRoom(QTreeWidget* tree, int column)
{
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    return tree->columnWidth(column) - 2 * margin;
}

// Blank when every cell of `row` shows its text whole; else the cells cut.
std::string laptopCutCells(QTreeWidget* tree, int row)
{
    std::string cut;
    const QFontMetrics fm(tree->font());
    for (int column = 0; column < tree->columnCount(); ++column) {
        const QString text = tree->topLevelItem(row)->text(column);
        if (fm.horizontalAdvance(text) > laptopTextRoom(tree, column))
            cut += "\"" + text.toStdString() + "\" in " + std::to_string(laptopTextRoom(tree, column)) + " px; ";
    }
    return cut;
}

// A list keeps its whole frame: it lies inside the control the window placed, and its columns
// inside its width, with no scroll bar across; a cut text ends at its cell's edge, no "...".
void expectLaptopListWhole(QTreeWidget* tree)
{
    ASSERT_NE(tree, nullptr);
    QWidget* placed = tree->parentWidget();
    EXPECT_TRUE(placed->rect().contains(tree->geometry()))
        << "the list is " << tree->width() << " px wide in a place of " << placed->width();
    EXPECT_LE(tree->header()->length(), tree->viewport()->width()) << "its columns run out of the list";
    EXPECT_FALSE(tree->horizontalScrollBar()->isVisible());
    EXPECT_EQ(tree->textElideMode(), Qt::ElideNone);
}

TEST_F(LaptopFit, ThePreviewsPageFillsTheFreeHeightInNoZoomAndKeepsItsProportions)
{
    for (const print::PageSetup& paper : {print::letterPortrait, print::letterLandscape}) {
        SCOPED_TRACE(paper.width() > paper.height() ? "landscape" : "portrait");
        print::Document pages;
        pages.addPage(paper).add(print::TextItem{{1000, 1000, 6000, 200}, "Bracket", print::serif(12)});
        user.on("Report Preview", [&](QWidget& shown, ui::Window&) {
            const QLabel* page = nullptr;
            for (QScrollArea* area : shown.findChildren<QScrollArea*>())
                if (auto* l = qobject_cast<QLabel*>(area->widget()); area->isVisible() && l && !l->pixmap().isNull())
                    page = l;
            ASSERT_NE(page, nullptr) << "no page shows";
            QPushButton* print = nullptr;
            for (QPushButton* b : shown.findChildren<QPushButton*>())
                if (b->text() == "Print") print = b;
            ASSERT_NE(print, nullptr);
            // From the top of the window's inside down to the row of Print, Exit and Zoom.
            const QWidget* inside = print->parentWidget();
            const int free = print->mapTo(inside, QPoint()).y();
            const int top = page->mapTo(inside, QPoint()).y();
            const QSize drawn = page->pixmap().size();
            EXPECT_GE(top + drawn.height(), free - 12)
                << "a page " << drawn.width() << "x" << drawn.height() << " from " << top << " leaves room above "
                << free << " in a window " << shown.width() << "x" << shown.height();
            EXPECT_LE(top + drawn.height(), free);
            EXPECT_NEAR(double(drawn.height()) / drawn.width(), double(paper.height()) / paper.width(), 0.01);
            screenshot(shown, paper.width() > paper.height() ? "preview_landscape.png" : "preview_no_zoom.png");
            click(shown, "Exit");
        });
        core::PrintPreview(app, pages, {});
    }
    EXPECT_EQ(user.problems(), "");
}

TEST_F(LaptopFit, TheSeedingPickListShowsNamesAndRecordsWholeAndCutsTheLongestWithoutAnEllipsis)
{
    const std::string widest(22, 'W');
    for (const brackets::SeedingWindowKind* kind : {&brackets::AutomaticSeedingKind, &brackets::ManualBySeedKind}) {
        SCOPED_TRACE(kind->caption);
        ui::Window w(*runtime, brackets::SeedingWindowSpec(*kind, 0));
        w.open();
        ASSERT_EQ(w.waitEvent().kind, ui::EventKind::OpenWindow);
        // A pick-list row as the window reads it from the seeding list: team, name, record, comment.
        w.setRows(brackets::kPickList, {ui::Row{{"CEN", "Christopher Montgomery", "10-10", ""}},
                                        ui::Row{{"BRK", "Al Smith", "9-11", "state qualifier"}},
                                        ui::Row{{"WWWWWWWW", widest, "10-10", ""}}});
        QApplication::processEvents();
        QWidget* shown = runtime->widgetOf(w);
        ASSERT_NE(shown, nullptr);
        std::vector<QTreeWidget*> lists = laptopListsOf(*shown);
        ASSERT_EQ(lists.size(), 2u);
        QTreeWidget* pick = lists.front();
        ASSERT_EQ(pick->topLevelItemCount(), 3);
        expectLaptopListWhole(pick);
        EXPECT_EQ(laptopCutCells(pick, 0), "");
        const QFontMetrics fm(pick->font());
        for (int row = 0; row < 3; ++row) {
            EXPECT_GE(laptopTextRoom(pick, 2), fm.horizontalAdvance(pick->topLevelItem(row)->text(2)))
                << "the record of row " << row + 1 << " is cut";
        }
        EXPECT_GE(laptopTextRoom(pick, 1), fm.horizontalAdvance("Al Smith"));
        // The longest name there can be shows as much as the column holds, with no ellipsis.
        EXPECT_LT(laptopTextRoom(pick, 1), fm.horizontalAdvance(QString::fromStdString(widest)));
        EXPECT_GE(laptopTextRoom(pick, 1), fm.horizontalAdvance("Christopher Montgomery"));
        screenshot(*shown, kind->manual ? "seeding_pick_list_manual.png" : "seeding_pick_list.png");
        w.close();
    }
}

// A chart row as the seeding draws it: the line's wrestler, then the bracket's box characters.
ui::Row laptopChartRow(int line)
{
    ui::Row row;
    row.cells.emplace_back(line % 2 ? "CEN Christopher Montg" : "");
    for (int k = 1; k <= 8; ++k) {
        row.cells.emplace_back(line % 2 ? "\u2500" : "\u2502");
        row.cells.emplace_back(k == 1 && line % 4 == 2 ? "  12 " : "");
    }
    return row;
}

// Every seeding window shows the whole chart of a bracket up to 16 lines (31 chart lines) with
// no scroll bar, and no text over a list: the reseed notice stands in the column between them.
TEST_F(LaptopFit, TheSeedingChartOfABracketUpTo16LinesShowsWholeAndNoTextCoversAList)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    for (const brackets::SeedingWindowKind* kind :
         {&brackets::AutomaticSeedingKind, &brackets::ManualBySeedKind, &brackets::ManualByPositionKind}) {
        for (int size : {4, 8, 16}) {
            SCOPED_TRACE(std::string(kind->caption) + " " + std::to_string(size) + " lines");
            const int chartLines = 2 * size - 1;
            ui::Window w(*runtime, brackets::SeedingWindowSpec(*kind, brackets::SeedingWindowGrowth(size)));
            w.open();
            ASSERT_EQ(w.waitEvent().kind, ui::EventKind::OpenWindow);
            QApplication::processEvents();
            QWidget* shown = runtime->widgetOf(w);
            ASSERT_NE(shown, nullptr);
            // The window tells the procedure how many chart lines it shows; the chart list reads
            // that many.
            const int lines = w.model().find(brackets::kChartList)->visibleLines;
            EXPECT_GE(lines, chartLines) << "the chart shows " << lines << " lines at once";
            std::vector<ui::Row> rows;
            for (int line = 1; line <= std::min(lines, chartLines); ++line) rows.push_back(laptopChartRow(line));
            w.setRows(brackets::kChartList, rows);
            QApplication::processEvents();
            std::vector<QTreeWidget*> lists = laptopListsOf(*shown);
            ASSERT_EQ(lists.size(), 2u);
            QTreeWidget* chart = lists.back();
            EXPECT_EQ(unfilled(chart, chartLines), "");
            for (QScrollBar* bar : chart->parentWidget()->findChildren<QScrollBar*>())
                EXPECT_FALSE(bar->isVisible() && bar->orientation() == Qt::Horizontal) << "the chart scrolls across";
            // Nothing written over a list: every visible label lies clear of both.
            for (QLabel* l : shown->findChildren<QLabel*>()) {
                if (!l->isVisible() || l->text().isEmpty()) continue;
                // The text itself: a label's own width, or less when its text takes less.
                const QRect at(l->mapTo(shown, QPoint()),
                               QSize(std::min(l->width(), l->sizeHint().width()), l->height()));
                for (QTreeWidget* list : lists) {
                    const QRect listAt(list->parentWidget()->mapTo(shown, QPoint()), list->parentWidget()->size());
                    EXPECT_FALSE(at.intersects(listAt)) << l->text().toStdString() << " is written over a list";
                }
            }
            // The whole window, its buttons included, on the laptop's screen.
            EXPECT_LE(shown->frameGeometry().height(), free.height());
            for (QPushButton* b : shown->findChildren<QPushButton*>()) {
                if (b->isVisible()) {
                    EXPECT_TRUE(shown->rect().contains(QRect(b->mapTo(shown, QPoint()), b->size())))
                        << b->text().toStdString() << " is cut";
                }
            }
            if (size == 16)
                screenshot(*shown, std::string(kind->manual ? "seeding_chart_16_manual" : "seeding_chart_16") + ".png");
            if (size == 8 && !kind->manual) screenshot(*shown, "seeding_chart_8.png");
            w.close();
        }
    }
}

// Select Weight's list of three weight classes shows both its columns whole, with no scroll bar
// across.
TEST_F(LaptopFit, SelectWeightToSeedShowsItsListWithoutAScrollBarAcross)
{
    addLaptopTourney();
    {
        core::FileUse weights(app, app.Weights);
        short number = 0;
        for (const char* cls : {"103", "112", "285"}) {
            app.Weights.clearBuffer();
            app.Weights.rec.NUMBER = ++number;
            app.Weights.rec.CLASS = cls;
            ASSERT_EQ(app.Weights.add(), kf::Ok);
        }
    }
    user.on("Select Weight ...", [&](QWidget& shown, ui::Window&) {
        std::vector<QTreeWidget*> lists = laptopListsOf(shown);
        ASSERT_EQ(lists.size(), 1u);
        expectLaptopListWhole(lists.front());
        ASSERT_EQ(lists.front()->topLevelItemCount(), 3);
        EXPECT_EQ(laptopCutCells(lists.front(), 2), "");
        screenshot(shown, "select_weight_to_seed.png");
        click(shown, "Close");
    });
    brackets::SelectWeightToSeed(app);
    EXPECT_EQ(user.problems(), "");
}

TEST_F(LaptopFit, WrestlersFromImportShowsItsNamesWholeAndBothListsKeepTheirFrames)
{
    addLaptopTourney();
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.clearBuffer();
        app.Weights.rec.NUMBER = 1;
        app.Weights.rec.CLASS = "103";
        ASSERT_EQ(app.Weights.add(), kf::Ok);
        core::FileUse lines(app, app.wrestlers);
        for (const char* name : {"Christopher Montgomery", "Bye", "Bye"}) {
            app.wrestlers.clearBuffer();
            app.wrestlers.rec.WEIGHT = "103";
            app.wrestlers.rec.NAME = name;
            app.wrestlers.rec.TEAM = std::string(name) == "Bye" ? "" : "CEN";
            ASSERT_EQ(app.wrestlers.add(), kf::Ok);
        }
        core::CreateDataFile(app, app.Imp_Wrs);
        app.Imp_Wrs.clearBuffer();
        app.Imp_Wrs.rec.WEIGHT = "103";
        app.Imp_Wrs.rec.NAME = "Maximilian Vanderberg";
        app.Imp_Wrs.rec.TEAM = "BRK";
        ASSERT_EQ(app.Imp_Wrs.add(), kf::Ok);
        app.Imp_Wrs.close();
    }
    user.on("Wrestlers from Import", [&](QWidget& shown, ui::Window&) {
        std::vector<QTreeWidget*> lists = laptopListsOf(shown);
        ASSERT_EQ(lists.size(), 2u);
        for (QTreeWidget* list : lists) {
            expectLaptopListWhole(list);
            ASSERT_GE(list->topLevelItemCount(), 1);
            EXPECT_EQ(laptopCutCells(list, 0), "");
        }
        screenshot(shown, "wrestlers_from_import.png");
        click(shown, "Close");
    });
    app.Weights.rec.CLASS = "103";
    entries::WrestlersFromImport(app);
    EXPECT_EQ(user.problems(), "");
}

TEST_F(LaptopFit, TeamsForImportKeepsTheRightEdgeOfBothLists)
{
    addLaptopTourney();
    {
        core::CreateDataFile(app, app.Imp_Team);
        app.Imp_Team.clearBuffer();
        app.Imp_Team.rec.ABBRV = "BRK";
        app.Imp_Team.rec.NAME = "Brookfield Central High School";
        ASSERT_EQ(app.Imp_Team.add(), kf::Ok);
        app.Imp_Team.close();
    }
    user.on("Teams for Import ...", [&](QWidget& shown, ui::Window&) {
        std::vector<QTreeWidget*> lists = laptopListsOf(shown);
        ASSERT_EQ(lists.size(), 2u);
        for (QTreeWidget* list : lists) expectLaptopListWhole(list);
        EXPECT_EQ(laptopCutCells(lists.front(), 0), "");
        screenshot(shown, "teams_for_import.png");
        click(shown, "Close");
    });
    entries::SelectImportTeams(app);
    EXPECT_EQ(user.problems(), "");
}

TEST_F(LaptopFit, TheWebSiteNameWindowSaysTheNameHoldsEightCharacters)
{
    app.Misc.rec.STATUS = records::TourneyStatus::EnteringResults;  // no start to confirm first
    user.on("Web Site Name ...", [&](QWidget& shown, ui::Window&) {
        auto* field = shown.findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->maxLength(), 8);
        // The limit reads on the window, on the field's own row.
        const QLabel* limit = nullptr;
        for (QLabel* l : shown.findChildren<QLabel*>())
            if (l->isVisible() && l->text().contains("8 characters")) limit = l;
        ASSERT_NE(limit, nullptr) << "nothing on the window tells the limit";
        const QRect fieldAt(field->mapTo(&shown, QPoint()), field->size());
        const QRect limitAt(limit->mapTo(&shown, QPoint()), limit->size());
        EXPECT_TRUE(fieldAt.top() <= limitAt.center().y() && limitAt.center().y() <= fieldAt.bottom())
            << "the limit is not beside the field";
        EXPECT_TRUE(shown.rect().contains(limitAt)) << "the limit is cut";
        screenshot(shown, "web_site_name.png");
        click(shown, "Cancel");
    });
    reports::WebSiteNameWindow(app);
    EXPECT_EQ(user.problems(), "");
}

TEST_F(LaptopFit, TourneyInfoShowsEveryTabWhole)
{
    const long position = addLaptopTourney();
    user.on("Tourney Info ...", [&](QWidget& shown, ui::Window&) {
        auto* tabs = shown.findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        QTabBar* bar = tabs->tabBar();
        ASSERT_EQ(bar->count(), 5);
        for (int i = 0; i < bar->count(); ++i)
            EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << bar->tabText(i).toStdString() << " is cut";
        EXPECT_EQ(bar->elideMode(), Qt::ElideNone);
        for (QToolButton* arrow : bar->findChildren<QToolButton*>())
            EXPECT_FALSE(arrow->isVisible()) << "the tabs scroll";
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE(shown.width(), free.width());
        screenshot(shown, "tourney_info.png");
        click(shown, "Cancel");
    });
    {
        core::FileUse misc(app, app.Misc);
        ASSERT_EQ(app.Misc.getAt(position), kf::Ok);
        core::CallProcedure(app, core::ChangeRecord, tourney::TourneyInfo);
    }
    EXPECT_EQ(user.problems(), "");
}

// The field shows the path from its start: the character at its left edge is the first, and
// with `whole` the one at its right edge is past the last.
TEST_F(LaptopFit, PrintSetupShowsTheOutputFileFromTheStartOfItsPath)
{
    struct Case {
        std::filesystem::path pdf;
        bool whole;
    };
    const Case cases[] = {
        {temp / "spring open" / "print.pdf", true},
        {temp / std::string(300, 'f') / "print.pdf", false},  // wider than the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pdf.string());
        user.onDialog<QPrintDialog>("the printer dialog", [&](QPrintDialog& dialog) {
            auto* field = dialog.findChild<QLineEdit*>("filename");
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text().toStdString(), c.pdf.string());
            static_cast<void>(dialog.grab());  // a field scrolls to its cursor as it is drawn
            const int middle = field->height() / 2;
            EXPECT_EQ(field->cursorPositionAt(QPoint(1, middle)), 0) << "the path shows from its middle";
            if (c.whole) {
                EXPECT_EQ(field->cursorPositionAt(QPoint(field->width() - 2, middle)), field->text().size())
                    << "the path is cut in a field " << field->width() << " px wide";
            }
            const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
            EXPECT_LE(dialog.width(), free.width());
            screenshot(dialog, c.whole ? "print_setup.png" : "print_setup_long_path.png");
            dialog.reject();
        });
        ui::PrinterSettings settings;
        settings.pdfFile = c.pdf;
        EXPECT_EQ(runtime->printerSetup(settings), std::nullopt);
    }
    EXPECT_EQ(user.problems(), "");
}

}  // namespace

TEST_F(LaptopFit, TheChoiceOfReadingShowsEveryReadingOfALongLineWhole)
{
    // The most a pair can offer: UTF-8 and the four single-byte readings, over a wrestler line
    // as a spreadsheet saves it, a team and comments beside the name.
    entries::ReadingChoice choice;
    choice.readings = {text::Fallback::Utf8, text::Fallback::MacRoman, text::Fallback::Windows1252,
                       text::Fallback::Windows1254, text::Fallback::Windows1258};
    const std::vector<std::string> readings{
        "Çağrı Yılmaz-Nguyễn,Saint Joseph’s Academy,125,11,Senior captain",
        "√áaƒürƒ± Yƒ±lmaz-Nguy·ªÖn,Saint Joseph‚Äôs Academy,125,11,Senior captain",
        "Ã‡aÄŸrÄ± YÄ±lmaz-Nguyá»…n,Saint Josephâ€™s Academy,125,11,Senior captain",
        "Ã‡aÄŸrÄ± YÄ±lmaz-Nguyá»…n,Saint Josephâ€™s Academy,125,11,Senior captain",
        "Ă‡aÄŸrÄ± YÄ±lmaz-Nguyá»…n,Saint Josephâ€™s Academy,125,11,Senior captain"};
    for (long number : {3, 17})
        choice.lines.push_back({app.ProgramFolder / "import" / "Central Catholic-wr.csv", number, readings});
    user.on("Choose the Character Set", [&](QWidget& shown, ui::Window&) {
        const QRect screen = shown.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(shown.frameGeometry())) << "the window runs off the laptop's screen";
        std::vector<QTreeWidget*> lists = laptopListsOf(shown);
        ASSERT_EQ(lists.size(), 1u);
        expectLaptopListWhole(lists.front());
        ASSERT_EQ(lists.front()->topLevelItemCount(), 10);
        // What differs, each reading whole, one above the other; what reads alike is left out.
        const QTreeWidgetItem* first = lists.front()->topLevelItem(0);
        EXPECT_EQ(first->text(2).toStdString() + " | " + first->text(3).toStdString(),
                  "UTF-8 | Çağrı Yılmaz-Nguyễn, Saint Joseph’s Academy");
        for (int row = 0; row < 10; ++row) EXPECT_EQ(laptopCutCells(lists.front(), row), "") << row;
        screenshot(shown, "reading_choice.png");
        click(shown, "Cancel");
    });
    EXPECT_EQ(entries::ChooseFileReading(app, choice), std::nullopt);
    EXPECT_EQ(user.problems(), "");
}
