#include "ui/qt/qt_window.h"

#include "ui/qt/qt_key_guard.h"
#include "ui/qt/qt_keyboard_handover.h"
#include "ui/qt/qt_keys.h"
#include "ui/qt/qt_list.h"
#include "ui/qt/qt_runtime.h"
#include "ui/qt/qt_typed_ahead.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace ui::qt {

namespace {

// A label that carries its shortcut's name after a run of blanks ("&Brackets     F5") shows
// that name once, in the menu's shortcut column, as a tab would.
QString menuText(const MenuState& m)
{
    QString text = QString::fromStdString(m.text);
    const qsizetype blanks = text.indexOf("  ");
    if (m.shortcut == Key::None || blanks < 0 || text.contains('\t')) return text;
    return text.left(blanks) + '\t' + text.mid(blanks).trimmed();
}

// A splash shows no title bar; a notice is a tool window with a title and a close box; the
// frame alone can be minimised and maximised.
Qt::WindowFlags flagsOf(const WindowModel& m)
{
    switch (m.look) {
    case WindowLook::Splash: return Qt::SplashScreen | Qt::FramelessWindowHint;
    case WindowLook::Notice: return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    case WindowLook::Dialog: break;
    }
    // Without CustomizeWindowHint Qt and the window manager add their own buttons.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (m.frame) flags |= Qt::WindowMinMaxButtonsHint;
    return flags;
}

}  // namespace

QtWindow::QtWindow(QtRuntime& rt, Window& w, QWidget* over)
    : QDialog(nullptr),
      rt_(rt),
      window_(w),
      centredOn_(over ? over->frameGeometry() : rt.frameArea()),
      under_(over)
{
    const WindowModel& m = model();
    setWindowTitle(QString::fromStdString(m.caption));
    if (!m.icon.empty()) setWindowIcon(QIcon(QString::fromStdString(m.icon)));
    setWindowFlags(flagsOf(m));
    if (over) setWindowModality(Qt::ApplicationModal);

    QFontMetricsF fm(font());
    unitX_ = fm.averageCharWidth() / 4.0;
    unitY_ = fm.height() / 8.0;
    window_.modelForBackend().unitAspect = unitY_ / unitX_;

    auto* root = new QVBoxLayout(this);
    buildMenus();
    if (menuBar_) root->setMenuBar(menuBar_);
    buildControls();
    buildStatus();

    connect(&timer_, &QTimer::timeout, this, [this] { push(input(Input::Kind::Timer)); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (syncing_ || !now || !isAncestorOf(now)) return;
        if (Id id = controlOf(now)) push(input(Input::Kind::Focus, id));
    });

    syncAll();
    syncTimer();
    if (m.size) {
        resizeToModel();
    } else if (m.frame) {
        resize(860, 580);
    } else {
        adjustSize();
    }
    widenForCaption();
    fitToScreen();
    if (m.fillScreen && !room().isEmpty()) resize(room().size());
    place();
    if (over) {
        create();
        if (windowHandle() && over->windowHandle()) windowHandle()->setTransientParent(over->windowHandle());
    }
    TakeKeysTypedAhead();  // typed before the window shows: typed into it once it waits
    show();
    shownOnce_ = true;
    if (m.frame) rt_.frameAt(frameGeometry());
    reportMeasures();
    syncFocus();
}

QtWindow::~QtWindow()
{
    if (isActiveWindow()) HandKeyboardTo(under_);
    detachSignals();
    if (model().frame) rt_.frameAt(frameGeometry());
    rt_.forget(window_);
    timer_.stop();
    if (loop_) loop_->quit();
}

// QDialog destroys the widgets after this window's own members are gone: a widget that
// loses the focus then, or finishes its editing, must reach nothing of this window.
void QtWindow::detachSignals()
{
    disconnect(qApp, nullptr, this, nullptr);
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
    for (auto& [id, w] : widgets_)
        if (w.list) w.list->detach();
}

Input QtWindow::input(Input::Kind kind, Id id, int number) const
{
    Input i;
    i.kind = kind;
    i.control = id;
    i.number = number;
    return i;
}

void QtWindow::push(Input in)
{
    // One waiting tick and one waiting size are enough.
    if (in.kind == Input::Kind::Timer || in.kind == Input::Kind::Resized) {
        for (Input& p : pending_) {
            if (p.kind == in.kind) {
                p = in;
                return;
            }
        }
    }
    // What the user did is now the procedure's: until it waits for input again, a second press
    // would wait behind it and act after the window it opens has closed.
    using K = Input::Kind;
    if (in.kind == K::Press || in.kind == K::Key || in.kind == K::Menu || in.kind == K::CloseBox)
        KeyGuard::setAtWork(this, true);
    SetInputPending(this, true);
    pending_.push_back(std::move(in));
    if (loop_) loop_->quit();
}

void QtWindow::waitInput(std::deque<Input>& into)
{
    KeyGuard::setAtWork(this, false);
    SetInputPending(this, false);
    // Keys typed while the window was being built, or while its procedure worked, are typed on
    // now that the procedure has filled the fields and given the focus; a key that gives the
    // procedure something to do ends the turn.
    if (isActiveWindow()) ReplayKeysTypedAhead();
    if (pending_.empty()) {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }
    while (!pending_.empty()) {
        into.push_back(std::move(pending_.front()));
        pending_.pop_front();
    }
}

void QtWindow::collectTyping()
{
    WindowModel& m = window_.modelForBackend();
    for (auto& [id, w] : widgets_) {
        ControlState* c = m.find(id);
        if (!c) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w.main)) c->shown = e->text().toStdString();
        else if (auto* s = qobject_cast<QDoubleSpinBox*>(w.main)) c->shown = s->cleanText().toStdString();
        else if (auto* b = qobject_cast<QComboBox*>(w.main); b && b->isEditable()) c->shown = b->currentText().toStdString();
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w.main)) c->shown = t->toPlainText().toStdString();
    }
}

int QtWindow::popup(const std::string& menuText)
{
    QMenu menu(this);
    std::vector<QAction*> numbered;
    for (const PopupItem& it : popupItems(menuText)) {
        if (it.separator) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(QString::fromStdString(it.text));
        a->setEnabled(!it.greyed);
        a->setCheckable(it.checked);
        a->setChecked(it.checked);
        numbered.push_back(a);
    }
    TakeKeysTypedAhead();
    DropKeysTypedAhead();  // a menu takes no typing ahead
    QAction* chosen = menu.exec(QCursor::pos());
    auto at = std::find(numbered.begin(), numbered.end(), chosen);
    return at == numbered.end() ? 0 : int(at - numbered.begin()) + 1;
}

void QtWindow::display()
{
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtWindow::changed(const Change& c)
{
    switch (c.what) {
    case Change::What::Control: syncControl(c.id); break;
    case Change::What::Caption:
        setWindowTitle(QString::fromStdString(model().caption));
        widenForCaption();
        break;
    case Change::What::Menu: syncMenu(c.id); break;
    case Change::What::Status: syncStatus(c.id); break;
    case Change::What::Timer: syncTimer(); break;
    case Change::What::Focus: syncFocus(); break;
    case Change::What::Size:
        if (model().size) resizeToModel();
        break;
    case Change::What::Everything: syncAll(); break;
    }
}

void QtWindow::closeEvent(QCloseEvent* e)
{
    e->ignore();  // the procedure decides whether the window closes
    push(input(Input::Kind::CloseBox));
}

// The dialog's Esc: a close that the procedure can tell from the close box.
void QtWindow::reject()
{
    Input in = input(Input::Kind::CloseBox);
    in.key = Key::Escape;
    push(in);
}

void QtWindow::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (!shownOnce_) return;
    QSize inner = size() - chrome();
    Input r = input(Input::Kind::Resized, 0, int(inner.width() / unitX_));
    r.number2 = int(inner.height() / unitY_);
    push(r);
}

// A window's size is the size of the area its controls are placed in: the menu bar, the
// status zones and the margins come on top.
QSize QtWindow::chrome() const
{
    QMargins margins = layout()->contentsMargins();
    int height = margins.top() + margins.bottom();
    if (menuBar_) height += menuBar_->sizeHint().height();
    if (statusBar_) height += layout()->spacing() + statusBar_->sizeHint().height();
    return {margins.left() + margins.right(), height};
}

void QtWindow::resizeToModel()
{
    const Size& s = *model().size;
    resize((QSize(int(s.width * unitX_), int(s.height * unitY_)) + chrome()).boundedTo(room().size()));
}

// The window manager's title bar and borders around a window, which Qt learns only once the
// window is mapped; a splash has none.
QMargins QtWindow::decoration() const
{
    if (model().look == WindowLook::Splash) return {};
    const int titleBar =
        std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this), fontMetrics().height() * 2);
    return {4, titleBar + 4, 4, 4};
}

QScreen* QtWindow::screenUsed() const
{
    QScreen* screen = QGuiApplication::screenAt(centredOn_.center());
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The most a window may take: the screen's free area less its title bar and borders.
QRect QtWindow::room() const
{
    QScreen* screen = screenUsed();
    return screen ? screen->availableGeometry().marginsRemoved(decoration()) : QRect();
}

// A title bar holds the window's icon, its caption (in bold with most window managers) and
// three buttons, each about as wide as the bar is high.
int QtWindow::captionWidth() const
{
    if (model().look == WindowLook::Splash) return 0;
    QFont bold = font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(windowTitle()) + 4 * decoration().top() + 16;
}

void QtWindow::widenForCaption()
{
    const int wanted = std::min(captionWidth(), room().width());
    if (width() < wanted) resize(wanted, height());
}

// A window never opens larger than the room the screen has for it. A window whose controls
// need more scrolls them instead; a row of buttons that ends it stays below the scrolled
// part, so Ok and Cancel can always be pressed.
void QtWindow::fitToScreen()
{
    const QRect r = room();
    if (r.isEmpty()) return;
    layout()->activate();  // the least size, which resize() keeps to
    const QSize natural = size();
    resize(natural.boundedTo(r.size()));
    if (model().frame || (width() <= r.width() && height() <= r.height())) return;
    scrollControls();
    layout()->activate();  // the least size is now the scroll area's, not all the controls'
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    resize(QSize(natural.width() + bar, natural.height()).boundedTo(r.size()));
}

void QtWindow::scrollControls()
{
    auto* root = static_cast<QVBoxLayout*>(layout());
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    const int at = root->indexOf(content_);
    root->removeWidget(content_);
    if (bottomButtons_) {
        content_->layout()->removeWidget(bottomButtons_);
        root->insertWidget(at, bottomButtons_);
    }
    scroll->setWidget(content_);
    root->insertWidget(at, scroll, 1);
}

// Centred on the window under it (on the frame's area when there is none) and wholly on the
// screen, title bar included: move() places the window's frame.
void QtWindow::place()
{
    QScreen* screen = screenUsed();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    const QSize outer = size().grownBy(decoration());
    QPoint at = centredOn_.center() - QPoint(outer.width() / 2, outer.height() / 2);
    at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() + 1 - outer.width())));
    at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() + 1 - outer.height())));
    move(at);
}

// The procedure reads back what shows: the rows each list has room for, and the size the
// window took when the screen or its caption changed the one asked for.
void QtWindow::reportMeasures()
{
    WindowModel& m = window_.modelForBackend();
    for (auto& [id, w] : widgets_)
        if (ControlState* c = w.list && w.list->measurable() ? m.find(id) : nullptr) c->visibleLines = w.list->linesShown();
    if (!m.size) return;
    const QSize asked = QSize(int(m.size->width * unitX_), int(m.size->height * unitY_)) + chrome();
    if (size() == asked) return;
    const QSize inner = size() - chrome();
    m.size = Size{int(inner.width() / unitX_), int(inner.height() / unitY_)};
}

Id QtWindow::controlOf(QWidget* w) const
{
    for (; w && w != this; w = w->parentWidget()) {
        auto it = owners_.find(w);
        if (it != owners_.end()) return it->second;
    }
    return 0;
}

bool QtWindow::alerted(Id control, Key k) const
{
    auto has = [k](const std::vector<Key>& keys) { return std::find(keys.begin(), keys.end(), k) != keys.end(); };
    const ControlState* c = control ? model().find(control) : nullptr;
    return (c && has(c->alerts)) || has(model().alerts);
}

void QtWindow::keyFromWidget(Id control, Key k, char32_t ch)
{
    Input in = input(Input::Kind::Key, control);
    in.key = k;
    in.character = ch;
    push(in);
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        Key k = event->type() == QEvent::MouseButtonDblClick ? Key::MouseLeft2
                : e->button() == Qt::RightButton              ? Key::MouseRight
                                                              : Key::MouseLeft;
        Id id = controlOf(w);
        // A list reports its own double-click and right click, with the row they chose.
        if (auto it = widgets_.find(id); it != widgets_.end() && it->second.list && k != Key::MouseLeft) break;
        if (alerted(id, k)) keyFromWidget(id, k, 0);
        break;
    }
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(event);
        // Ctrl+Tab types a TAB into a memo, in a tabbed form as in any other: Tab leaves the
        // memo, and the sheets turn with Ctrl+Tab from every other control.
        if (auto* t = qobject_cast<QPlainTextEdit*>(w);
            t && e->key() == Qt::Key_Tab && e->modifiers() == Qt::ControlModifier) {
            if (!t->isReadOnly()) t->insertPlainText(QStringLiteral("\t"));
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) takeCompletion(w);
        Key k = keyOf(*e);
        Id id = controlOf(w);
        if (k != Key::None && alerted(id, k)) {
            char32_t ch = k == Key::Printable && !e->text().isEmpty() ? e->text().toUcs4().value(0) : 0;
            keyFromWidget(id, k, ch);
            return true;
        }
        // Enter on a button presses that button, as Space does: the dialog would hand it to
        // its default button, which may be another one, or a disabled one that does nothing.
        if (auto* b = qobject_cast<QPushButton*>(w); b && k == Key::Enter) {
            if (b->isEnabled()) b->click();
            return true;
        }
        break;
    }
    case QEvent::FocusOut:
        if (auto* t = qobject_cast<QPlainTextEdit*>(w); t && !syncing_) {
            Id id = controlOf(t);
            const ControlState* c = model().find(id);
            if (c && t->toPlainText().toStdString() != c->shown) {
                Input in = input(Input::Kind::Typed, id);
                in.text = t->toPlainText().toStdString();
                push(in);
            }
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Enter in a field whose typing was completed (a combo's "A" showing "ASH") keeps the
// completion and goes on as Enter does in any field; Qt's line edit would spend the Enter on
// taking the completion, and the director's next keys would go to the next record.
void QtWindow::takeCompletion(QWidget* w)
{
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (auto* b = qobject_cast<QComboBox*>(w)) edit = b->lineEdit();
    if (!edit || !edit->completer() || !edit->hasSelectedText()) return;
    if (edit->selectionEnd() == edit->text().size()) edit->deselect();
}

// ---- menus, status bar, timer, focus ----------------------------------------------------

void QtWindow::buildMenus()
{
    const WindowModel& m = model();
    if (m.menus.empty()) return;
    menuBar_ = new QMenuBar(this);
    for (const MenuState& s : m.menus) {
        QWidget* container = s.parent == 0 ? static_cast<QWidget*>(menuBar_) : menus_[s.parent];
        if (!container) continue;
        if (s.separatorBefore) {
            if (auto* menu = qobject_cast<QMenu*>(container)) menu->addSeparator();
            else menuBar_->addSeparator();
        }
        QAction* a;
        if (s.isMenu) {
            auto* sub = new QMenu(QString::fromStdString(s.text), container);
            menus_[s.id] = sub;
            // The tip of the item under the mouse goes when its menu closes: the zone shows
            // the window's own text again, not the tip of a command chosen long ago.
            connect(sub, &QMenu::aboutToHide, this, [this] { syncStatus(1); });
            a = sub->menuAction();
        } else {
            a = new QAction(QString::fromStdString(s.text), this);
            a->setShortcut(shortcutOf(s.shortcut));
            a->setCheckable(s.checkable);
            const Id id = s.id;
            connect(a, &QAction::triggered, this, [this, id] { push(input(Input::Kind::Menu, id)); });
        }
        connect(a, &QAction::hovered, this, [this, id = s.id] {
            const MenuState* it = model().findMenu(id);
            if (it && !zones_.empty()) zones_[0]->setText(QString::fromStdString(it->tooltip));
        });
        container->addAction(a);
        actions_[s.id] = a;
        syncMenu(s.id);
    }
}

void QtWindow::syncMenu(Id id)
{
    const MenuState* m = model().findMenu(id);
    auto it = actions_.find(id);
    if (!m || it == actions_.end()) return;
    QAction* a = it->second;
    a->setText(menuText(*m));
    a->setEnabled(m->enabled);
    a->setVisible(m->visible);
    a->setStatusTip(QString::fromStdString(m->tooltip));
    if (a->isCheckable()) a->setChecked(m->checked);
}

void QtWindow::buildStatus()
{
    const WindowModel& m = model();
    if (m.statusZones.empty()) return;
    auto* bar = new QFrame(this);
    statusBar_ = bar;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(2);
    for (int width : m.statusZones) {
        auto* zone = new QLabel(bar);
        zone->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (width > 0) zone->setFixedWidth(int(width * unitX_));
        row->addWidget(zone, width > 0 ? 0 : 1);
        zones_.push_back(zone);
    }
    layout()->addWidget(bar);
}

// One zone (0: all of them). The first zone also shows the tip of the menu item under the
// mouse, which the clock's refresh of its own zones must leave alone.
void QtWindow::syncStatus(int zone)
{
    const WindowModel& m = model();
    for (size_t i = 0; i < zones_.size() && i < m.status.size(); ++i)
        if (zone == 0 || zone == int(i) + 1) zones_[i]->setText(QString::fromStdString(m.status[i]));
}

void QtWindow::syncTimer()
{
    int hundredths = model().timer;
    if (hundredths <= 0) {
        timer_.stop();
        return;
    }
    // The shortest timer is the progress windows' "as often as the backend can": it fires
    // whenever the event loop is idle, so a run of short reports does not wait 10 ms a window.
    timer_.setInterval(hundredths == 1 ? 0 : hundredths * 10);
    if (!timer_.isActive()) timer_.start();
}

void QtWindow::syncFocus()
{
    auto it = widgets_.find(model().focus);
    if (it == widgets_.end() || !it->second.main) return;
    QWidget* target = it->second.main;
    syncing_ = true;
    // A button the procedure puts the focus on shows its focus mark, as one reached by Tab: it
    // is the button Enter presses. The desktop style draws the mark only after keyboard moves.
    if (qobject_cast<QPushButton*>(target)) setAttribute(Qt::WA_KeyboardFocusChange);
    target->setFocus(Qt::OtherFocusReason);
    // A field the procedure puts the focus in holds its text selected, as one reached by Tab.
    if (auto* e = qobject_cast<QLineEdit*>(target)) e->selectAll();
    else if (auto* b = qobject_cast<QComboBox*>(target); b && b->lineEdit()) b->lineEdit()->selectAll();
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(target)) s->selectAll();
    syncing_ = false;
}

}  // namespace ui::qt
