#include "print/qt/print_setup_dialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QScreen>

#include <algorithm>

namespace print {
namespace {

// Qt's dialog names its field so; a dialog without it (another platform's) is left as it is.
constexpr const char* outputFileField = "filename";

void fitToPath(QLineEdit& field)
{
    // The field's frame and margins: its size hint less the text it is measured for.
    const QFontMetrics fm = field.fontMetrics();
    const int frame = std::max(0, field.sizeHint().width() - fm.horizontalAdvance(QLatin1Char('x')) * 17);
    const QScreen* screen = field.screen() ? field.screen() : QGuiApplication::primaryScreen();
    const int most = screen ? screen->availableGeometry().width() * 2 / 3 : 800;
    field.setMinimumWidth(std::min(fm.horizontalAdvance(field.text()) + frame + 2, most));
    field.setCursorPosition(0);
}

// The dialog sets its field once more as it shows, leaving the cursor at the end of the path.
class FitWhenShown : public QObject {
public:
    FitWhenShown(QPrintDialog& dialog, QLineEdit& field) : QObject(&dialog), field_(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) fitToPath(field_);
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit& field_;
};

}  // namespace

void ShowOutputFileWhole(QPrintDialog& dialog)
{
    auto* field = dialog.findChild<QLineEdit*>(outputFileField);
    if (!field) return;
    fitToPath(*field);
    dialog.installEventFilter(new FitWhenShown(dialog, *field));
    // The dialog sets the path again when the printer changes; what the user types is theirs.
    QObject::connect(field, &QLineEdit::textChanged, field, [field] {
        if (!field->isModified()) fitToPath(*field);
    });
}

}  // namespace print
