#include "ui/qt/qt_typed_ahead.h"

#include "ui/qt/qt_key_guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace ui::qt {
namespace {

// Swallows every key while it is installed on the application, shortcuts and the menus'
// mnemonics included, and keeps the text they type.
class TypedAheadKeys : public QObject {
public:
    QString text;
    static inline TypedAheadKeys* taking = nullptr;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            event->accept();  // no shortcut either: the key is taken
            return true;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            if (plain && !key->text().isEmpty() && key->text().at(0).isPrint()) text += key->text();
            return true;
        }
        case QEvent::KeyRelease:
        case QEvent::Shortcut: return true;
        default: return false;
        }
    }
};

// Types its text into the dialog's focused field once the dialog has shown and proposed what it
// proposes (a file dialog selects the name it offers, and the text typed replaces it), then goes.
// Keys the X server sends meanwhile are added to it, in their order.
class TypedOnShow : public QObject {
public:
    static inline TypedOnShow* waiting = nullptr;
    QString text;

    TypedOnShow(QWidget& dialog, QString typed) : QObject(&dialog), text(std::move(typed)), dialog_(dialog)
    {
        dialog.installEventFilter(this);
        waiting = this;
    }
    ~TypedOnShow() override
    {
        if (waiting == this) waiting = nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &dialog_ || event->type() != QEvent::Show) return false;
        dialog_.removeEventFilter(this);
        // The dialog's first turn of its loop, before any key typed once it is up.
        QTimer::singleShot(0, this, [this] {
            waiting = nullptr;
            TypeTakenText(dialog_.focusWidget(), text);
            deleteLater();
        });
        return false;
    }

private:
    QWidget& dialog_;
};

}  // namespace

QString TakeKeysTypedAhead()
{
    auto* application = QCoreApplication::instance();
    if (!application) return {};
    TypedAheadKeys keys;
    TypedAheadKeys::taking = &keys;
    application->installEventFilter(&keys);
    // The first pass takes in what the window system has read, the second delivers it.
    // Timers and watched files are left out: a clock, a ticker or an opener's end (which may
    // tell a notice) acts in the loop of the window that follows.
    const QEventLoop::ProcessEventsFlags onlyQueued = QEventLoop::X11ExcludeTimers | QEventLoop::ExcludeSocketNotifiers;
    for (int pass = 0; pass < 2; ++pass) QCoreApplication::processEvents(onlyQueued);
    application->removeEventFilter(&keys);
    TypedAheadKeys::taking = nullptr;
    return KeyGuard::takeHeldText() + keys.text;
}

bool AddKeyTypedAhead(const QString& text)
{
    if (TypedAheadKeys::taking) {
        TypedAheadKeys::taking->text += text;
        return true;
    }
    if (TypedOnShow::waiting) {
        TypedOnShow::waiting->text += text;
        return true;
    }
    return false;
}

void TypeOnceShown(QWidget& dialog, const QString& text)
{
    if (!text.isEmpty()) new TypedOnShow(dialog, text);
}

void TypeTakenText(QWidget* focus, const QString& text, bool intoAnyControl)
{
    if (text.isEmpty() || !focus) return;
    const bool field = TakesText(focus);
    if (!field && !intoAnyControl) return;
    for (const QChar c : text) {
        if (!field && c.isSpace()) continue;
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent typed(type, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(focus, &typed);
        }
    }
}

}  // namespace ui::qt
