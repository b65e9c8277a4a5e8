#include "ui/qt/qt_runtime.h"

#include "print/qt/print_setup_dialog.h"
#include "print/qt/printer_output.h"
#include "ui/qt/qt_blocked_keys.h"
#include "ui/qt/qt_key_guard.h"
#include "ui/qt/qt_typed_ahead.h"
#include "ui/qt/qt_window.h"
#include "ui/window.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace ui::qt {
namespace {

// A message box has a title bar with a close box only: the window manager's own minimise and
// maximise buttons are for the frame.
constexpr Qt::WindowFlags kMessageFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// What the PDF file printer writes until the user names a file: in the program folder.
const QString defaultPdfFile = QStringLiteral("print.pdf");

struct ButtonPair {
    Button ours;
    QMessageBox::StandardButton qt;
};
constexpr ButtonPair kButtons[] = {
    {Ok, QMessageBox::Ok},         {Yes, QMessageBox::Yes},       {No, QMessageBox::No},
    {Abort, QMessageBox::Abort},   {Retry, QMessageBox::Retry},   {Ignore, QMessageBox::Ignore},
    {Cancel, QMessageBox::Cancel},
};

QMessageBox::Icon iconOf(Icon i)
{
    switch (i) {
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Hand: return QMessageBox::Critical;
    default: return QMessageBox::NoIcon;
    }
}

// "Text File|*.txt|All Files|*.*" -> "Text File (*.txt);;All Files (*.*)"
QString qtFilter(const std::string& filter)
{
    QStringList parts;
    for (const FilterPair& p : filterPairs(filter)) {
        QStringList masks;
        for (const std::string& m : p.masks) masks << qs(m);
        parts << qs(p.description) + " (" + masks.join(' ') + ")";
    }
    return parts.join(";;");
}

// A QTimer fires in whichever event loop runs, the nested loop of the window on top included.
class QtTicker : public Ticker {
public:
    QtTicker(int hundredths, std::function<void()> tick) : tick_(std::move(tick))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick_(); });
        timer_.start(std::max(1, hundredths) * 10);
    }

private:
    std::function<void()> tick_;
    QTimer timer_;
};

// A message box is at least as wide as its title bar needs to show the whole caption: the
// window manager cuts a caption wider than the box ("Tourne... pleted").
void widenForCaption(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int titleBar =
        std::max(box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box), metrics.height() * 2);
    const int wanted = metrics.horizontalAdvance(box.windowTitle()) + 4 * titleBar + 16;
    const QMargins margins = grid->contentsMargins();
    grid->addItem(
        new QSpacerItem(wanted - margins.left() - margins.right(), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
        grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

QtRuntime::QtRuntime(int& argc, char** argv, const std::string& programName) : argc_(argc)
{
    if (!QApplication::instance()) app_ = std::make_unique<QApplication>(argc_, argv);
    QApplication::setApplicationName(qs(programName));
    keyGuard_ = std::make_unique<KeyGuard>();
    // A test's hand on the guard's clock: first moments long enough that a key is certainly in them.
    if (const char* ms = std::getenv("KRV_FIRST_MOMENTS_MS")) KeyGuard::setFirstMoments(std::atoi(ms));
    TypeBlockedKeysIntoModal();
}

QtRuntime::~QtRuntime() = default;

void QtRuntime::guardFirstMoments(bool on, int milliseconds)
{
    KeyGuard::guardFirstMoments(on);
    KeyGuard::setFirstMoments(milliseconds);
    keyGuard_->endBurst();
}

QWidget* QtRuntime::topWidget() const
{
    Window* top = topWindow();
    return top ? widgetOf(*top) : nullptr;
}

QRect QtRuntime::frameArea() const
{
    if (frameArea_.isValid()) return frameArea_;
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QWidget* QtRuntime::widgetOf(const Window& w) const
{
    auto it = shown_.find(&w);
    return it == shown_.end() ? nullptr : it->second;
}

std::unique_ptr<WindowPeer> QtRuntime::openPeer(Window& w)
{
    const std::vector<Window*>& open = openWindows();
    QWidget* over = open.size() >= 2 ? widgetOf(*open[open.size() - 2]) : nullptr;
    auto peer = std::make_unique<QtWindow>(*this, w, over);
    shown_[&w] = peer.get();
    return peer;
}

Button QtRuntime::message(const MessageBox& box)
{
    QMessageBox m(iconOf(box.icon), qs(box.caption), qs(messageLines(box.text)), QMessageBox::NoButton, topWidget(),
                  kMessageFlags);
    for (const ButtonPair& b : kButtons) {
        if (!(box.buttons & b.ours)) continue;
        QPushButton* pb = m.addButton(b.qt);
        if (b.ours == box.defaultButton) m.setDefaultButton(pb);
    }
    widenForCaption(m);
    TakeKeysTypedAhead();  // typed into it once it is up, where the guard judges them
    m.exec();
    QAbstractButton* clicked = m.clickedButton();
    for (const ButtonPair& b : kButtons)
        if ((box.buttons & b.ours) && m.button(b.qt) == clicked) return b.ours;
    return box.defaultButton;
}

void QtRuntime::sound(Sound) { QApplication::beep(); }

std::optional<std::filesystem::path> QtRuntime::chooseFile(const FileDialog& d)
{
    QFileDialog dialog(topWidget(), qs(d.title), qs(d.folder.string()), qtFilter(d.filter));
    dialog.setAcceptMode(d.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(d.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!d.name.empty()) dialog.selectFile(qs(d.name));
    // A name typed while the dialog opens goes into its name field, over the name it proposes.
    TakeKeysTypedAhead();
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().first().toStdString());
}

std::optional<std::filesystem::path> QtRuntime::chooseFolder(const FolderDialog& d)
{
    QFileDialog dialog(topWidget(), qs(d.title), qs(d.folder.string()));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // A folder typed while the dialog opens goes into its name field.
    TakeKeysTypedAhead();
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().first().toStdString());
}

// Qt's printer dialog lists the system's printers and the PDF file printer ("Print to File
// (PDF)"), which is chosen from the start on a machine without a printer.
std::optional<PrinterSettings> QtRuntime::printerSetup(const PrinterSettings& current)
{
    QPrinter printer;
    if (!current.pdfFile.empty() || (current.printerName.empty() && print::printerNames().empty())) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(current.pdfFile.empty() ? QDir::current().absoluteFilePath(defaultPdfFile)
                                                           : qs(current.pdfFile.string()));
    } else if (!current.printerName.empty()) {
        printer.setPrinterName(qs(current.printerName));
    }
    printer.setCopyCount(std::max(1, current.copies));
    QPrintDialog dialog(&printer, topWidget());
    // Qt's dialog prints; this one only chooses the printer, and says so.
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    print::ShowOutputFileWhole(dialog);
    TakeKeysTypedAhead();  // typed into it once it is up, where the guard judges them
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return PrinterSettings{printer.printerName().toStdString(), printer.copyCount(), {}};
    const QString file = printer.outputFileName().isEmpty() ? QDir::current().absoluteFilePath(defaultPdfFile)
                                                             : printer.outputFileName();
    return PrinterSettings{"", printer.copyCount(), std::filesystem::path(file.toStdString())};
}

print::OutputResult QtRuntime::printDocument(const print::Document& document, const PrinterSettings& printer)
{
    print::PrinterChoice choice;
    choice.printerName = printer.printerName;
    choice.copies = std::max(1, printer.copies);
    choice.toFile = printer.pdfFile;
    return print::printDocument(document, choice);
}

std::unique_ptr<Ticker> QtRuntime::startTicker(int hundredths, std::function<void()> tick)
{
    return std::make_unique<QtTicker>(hundredths, std::move(tick));
}

long QtRuntime::random(long low, long high)
{
    if (high < low) std::swap(low, high);
    return std::uniform_int_distribution<long>(low, high)(generator_);
}

void QtRuntime::misuse(const std::string& what) { std::fprintf(stderr, "krv: %s\n", what.c_str()); }

void QtRuntime::showHalt(const std::string& text)
{
    QMessageBox m(QMessageBox::Information, QApplication::applicationName(), qs(text), QMessageBox::Ok, topWidget(),
                  kMessageFlags);
    widenForCaption(m);
    TakeKeysTypedAhead();  // typed into it once it is up, where the guard judges them
    m.exec();
}

void QtRuntime::setBusy(bool on)
{
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

}  // namespace ui::qt
