// A key typed while the program was still building a window never acts in that window: the
// second of two quick Enters in a list must not press Ok in the form the first one opens, nor
// answer a message box by its default button. A key typed once the window is up acts as ever.
#include "qt_backend_fixture.h"
#include "typed_ahead.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::QtBackend;
using testing_support::kCertainly;
using testing_support::TypeAhead;

enum { kAheadList = 1, kAheadSelect, kAheadScore, kAheadOk, kAheadCancel };

// The list the director presses Enter in, and the form its Select opens, Ok its default button.
const ui::WindowSpec kAheadListWindow{.caption = "Select Match",
                                      .controls = {
                                          ui::list(kAheadList, {ui::column("Match", 30, "n6")}).lines(4),
                                          ui::button(kAheadSelect, "&Select").defaultButton(),
                                      }};
const ui::WindowSpec kAheadForm{.caption = "Enter Match Results",
                                .controls = {
                                    ui::entry(kAheadScore, "&Score/Time:", "s12"),
                                    ui::button(kAheadOk, "Ok").defaultButton(),
                                    ui::button(kAheadCancel, "Cancel"),
                                }};

// The form's buttons pressed, until one of them closes it.
std::vector<std::string> aheadPressed(ui::Window& form)
{
    std::vector<std::string> pressed;
    for (int guard = 0; guard < 100; ++guard) {
        const ui::Event e = form.waitEvent();
        if (e.accepted(kAheadOk)) pressed.push_back("Ok");
        if (e.accepted(kAheadCancel)) pressed.push_back("Cancel");
        if (e.accepted(kAheadOk) || e.accepted(kAheadCancel) || e.is(ui::EventKind::CloseWindow)) break;
    }
    return pressed;
}

QPushButton* aheadButton(QWidget* in, const QString& text)
{
    for (QPushButton* b : in->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

TEST_F(QtBackend, AKeyTypedBeforeAFormShowsNeverActsInItAndOneTypedOnceItIsUpDoes)
{
    struct Case {
        const char* what;
        bool typedAhead;
        bool enterOnceUp;  // else Cancel is clicked once the form is up
        bool read;         // the Enter once up comes after the desktop's double-click time
        std::vector<std::string> pressed;
    };
    const Case cases[] = {
        {"Enter typed while the form was built, then Cancel", true, false, true, {"Cancel"}},
        {"Enter once the form is up and read", false, true, true, {"Ok"}},
        {"Enter typed ahead and Enter once up and read: one Ok", true, true, true, {"Ok"}},
        {"Enter the moment the form is up, then Cancel", false, true, false, {"Cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A form read is one whose first moments have passed: here, as if they had; one not
        // read is still in them, however late this test's own keys come.
        runtime->guardFirstMoments(!c.read, kCertainly);
        ui::Window list(*runtime, kAheadListWindow);
        list.open();
        ASSERT_EQ(list.waitEvent().kind, ui::EventKind::OpenWindow);
        if (c.typedAhead) TypeAhead(Qt::Key_Return);
        ui::Window form(*runtime, kAheadForm);
        form.open();
        QWidget* shown = runtime->widgetOf(form);
        ASSERT_NE(shown, nullptr);
        QTimer::singleShot(0, shown, [&c, shown] {
            if (c.enterOnceUp) TypeAhead(Qt::Key_Return);  // queued behind nothing: the form is up
            if (!c.enterOnceUp || !c.read) {
                // Cancel comes once the Enter has been delivered.
                QTimer::singleShot(0, shown, [shown] {
                    QMetaObject::invokeMethod(
                        shown,
                        [shown] {
                            if (QPushButton* cancel = aheadButton(shown, "Cancel")) cancel->click();
                        },
                        Qt::QueuedConnection);
                });
            }
        });
        EXPECT_EQ(aheadPressed(form), c.pressed);
        form.close();
        list.close();
    }
    runtime->guardFirstMoments(false);
}

TEST_F(QtBackend, AKeyTypedBeforeAMessageShowsNeverAnswersIt)
{
    ui::Window list(*runtime, kAheadListWindow);
    list.open();
    ASSERT_EQ(list.waitEvent().kind, ui::EventKind::OpenWindow);
    // Once the box is up, the director reads it and clicks Cancel.
    testing_support::OnceUp<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); });
    TypeAhead(Qt::Key_Return);
    ui::MessageBox box;
    box.caption = "Update Cancelled";
    box.text = "Do you want to save the changes to this record?";
    box.buttons = ui::Ok | ui::Cancel;
    box.defaultButton = ui::Ok;
    EXPECT_EQ(runtime->message(box), ui::Cancel) << "the Enter typed ahead answered the box";
    list.close();
}

// A file dialog, opened by a key while the director goes on typing the file's name: what was
// typed while it opened goes whole into its name field, before what is typed once it is up; an
// Enter the moment it is up never accepts it.
TEST_F(QtBackend, TextTypedWhileAFileDialogOpensLandsWholeInItsNameAndAnEnterAtOnceNeverAcceptsIt)
{
    ui::Window list(*runtime, kAheadListWindow);
    list.open();
    ASSERT_EQ(list.waitEvent().kind, ui::EventKind::OpenWindow);
    QWidget* under = runtime->widgetOf(list);
    under->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(under));
    const ui::FileDialog save{.title = "Backup To", .folder = temp.path(), .name = "out.txt", .save = true};

    // "back" replaces the name the dialog proposes, and "up1" typed once it is up follows it.
    for (Qt::Key k : {Qt::Key_B, Qt::Key_A, Qt::Key_C, Qt::Key_K}) TypeAhead(k);
    testing_support::OnceUp<QFileDialog>([](QFileDialog& dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* name = qobject_cast<QLineEdit*>(dialog.focusWidget());
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, "up1");
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(runtime->chooseFile(save), temp / "backup1");

    runtime->guardFirstMoments(true, kCertainly);
    bool stillUp = false;
    testing_support::OnceUp<QFileDialog>([&stillUp](QFileDialog& dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
        stillUp = dialog.isVisible();
        dialog.reject();
    });
    EXPECT_EQ(runtime->chooseFile(save), std::nullopt) << "an Enter the moment the dialog was up accepted it";
    EXPECT_TRUE(stillUp);
    runtime->guardFirstMoments(false);
    list.close();
}

}  // namespace
