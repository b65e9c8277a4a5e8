// The controls of a QtWindow: building their widgets, laying them out and redrawing them
// from the model.
#include "print/qt/page_image.h"
#include "ui/qt/qt_list.h"
#include "ui/qt/qt_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cctype>
#include <cmath>

namespace ui::qt {
namespace {

// The kinds whose text stands in a QLabel of its own beside the field. buildWidget makes that
// label, and addControl gives these kinds a form row. The other kinds draw their text themselves
// or show none.
bool hasLabel(ControlKind k)
{
    switch (k) {
    case ControlKind::Entry:
    case ControlKind::Spin:
    case ControlKind::String:
    case ControlKind::DropList:
    case ControlKind::Combo:
    case ControlKind::Memo:
        return true;
    default:
        return false;
    }
}

// A prompt shows its accelerator letter plainly; an "&" that marks none ("program & format")
// stays as written.
QString promptText(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An "&" counts as a mark only before a letter, a digit or another "&": "&File" gives
        // "File", "A && B" gives "A & B", and "program & format" keeps its sign because a space
        // follows. The cast is needed because isalnum is undefined for the negative chars that
        // UTF-8 bytes can be.
        if (text[i] == '&' && i + 1 < text.size() && (std::isalnum((unsigned char)text[i + 1]) || text[i + 1] == '&')) {
            out += text[++i] == '&' ? "&" : std::string(1, text[i]);
            continue;
        }
        out += text[i];
    }
    return QString::fromStdString(out);
}

// The kinds that take the spare height of a column. A memo is laid out in a form row, so
// addControl settles its stretch where it creates the form.
bool stretches(ControlKind k) { return k == ControlKind::List || k == ControlKind::Sheet || k == ControlKind::Memo; }

// Four names give the arrows of the widget's style; another name must be an existing file. An
// empty or unknown name gives a null icon, which clears an icon set by an earlier sync.
QIcon iconOf(QWidget* w, const std::string& name)
{
    if (name == "up") return w->style()->standardIcon(QStyle::SP_ArrowUp);
    if (name == "down") return w->style()->standardIcon(QStyle::SP_ArrowDown);
    if (name == "left") return w->style()->standardIcon(QStyle::SP_ArrowLeft);
    if (name == "right") return w->style()->standardIcon(QStyle::SP_ArrowRight);
    if (!name.empty() && QFileInfo::exists(qs(name))) return QIcon(qs(name));
    return {};
}

void applyLooks(QWidget* w, const ControlState& c)
{
    QFont f = w->font();
    // An empty name or a size of zero or less leaves what the widget has, while bold is set both
    // ways so that turning it off in the model takes effect.
    if (!c.fontName.empty()) f.setFamily(qs(c.fontName == "Terminal" ? "DejaVu Sans Mono" : c.fontName));
    if (c.fontSize > 0) f.setPointSize(c.fontSize);
    f.setBold(c.bold);
    w->setFont(f);
    // The control's own colour in the active and inactive window; a disabled control keeps the
    // desktop's disabled colours, so that a button that does nothing looks it.
    QPalette p = w->palette();
    // Taken from the application, since the widget's own palette may still hold the colour of an
    // earlier sync. A control that lost its colour gets the desktop's back.
    const QPalette desktop = QApplication::palette();
    const QColor color = c.color ? QColor(c.color->red, c.color->green, c.color->blue) : QColor();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(group, role, c.color ? color : desktop.color(group, role));
    }
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, desktop.color(QPalette::Disabled, role));
    w->setPalette(p);
}

}  // namespace

// Turns dialog units into pixels. Each of the four numbers is cut to a whole pixel by itself: at
// 1.75 pixels per unit, x = 3 gives 5.25 and so 5.
QRect QtWindow::pixels(const Rect& r) const
{
    return QRect(int(r.x * unitX_), int(r.y * unitY_), int(r.width * unitX_), int(r.height * unitY_));
}

// The pixel rectangle of a control with a position; c.place must be set, as it is read unchecked.
// The size hint comes from outer, so a label beside the field is counted in.
QRect QtWindow::placedRect(const ControlState& c, QWidget* outer) const
{
    QRect r = pixels(*c.place);
    // One zero side is enough for both sides to come from the size hint.
    if (r.width() == 0 || r.height() == 0) r.setSize(outer->sizeHint());
    // Our fonts are wider than the ones dialog units were measured in: texts keep the room
    // they need.
    if (c.kind == ControlKind::Prompt || c.kind == ControlKind::String || c.kind == ControlKind::Check)
        r.setWidth(std::max(r.width(), outer->sizeHint().width()));
    return r;
}

// Builds the whole tree of widgets from the model, starting at parent 0. The window's layout must
// already be a QVBoxLayout, because the cast does not check it.
void QtWindow::buildControls()
{
    content_ = buildContainer(0, this);
    static_cast<QVBoxLayout*>(layout())->addWidget(content_, 1);
    if (model().alerts.empty()) return;
    // Window-wide keys and clicks reach every widget.
    installEventFilter(this);
    // findChildren searches all levels, but finds only widgets that exist by now, so this has to
    // follow buildContainer. Qt keeps one entry per filter object, so widgets that buildWidget
    // already gave this filter do not report twice.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// The children of parent (0: the window's top controls) in one widget: placed where the
// window says when every child has a position, else in a column of form rows, button rows
// and full-width controls.
QWidget* QtWindow::buildContainer(Id parent, QWidget* owner)
{
    const WindowModel& m = model();
    auto* box = new QWidget(owner);
    std::vector<Id> children = m.childrenOf(parent);
    // One child without a position sends all of them to the column, and so does having no
    // children.
    bool placed = !children.empty();
    for (Id id : children)
        if (!m.find(id)->place) placed = false;

    if (placed) {
        QSize extent;
        for (Id id : children) {
            const ControlState& c = *m.find(id);
            QWidget* main = buildWidget(c, box);
            QWidget* outer = main;
            // Looked up after buildWidget, which has filled in the label if there is one.
            Widgets& w = widgets_[id];
            if (w.label) {
                // Label and field share one wrapper, which becomes the control's outer widget.
                // Moving, hiding or disabling the outer widget then acts on both, and the position
                // in the model covers both.
                outer = new QWidget(box);
                auto* row = new QHBoxLayout(outer);
                row->setContentsMargins(0, 0, 0, 0);
                w.label->setParent(outer);
                main->setParent(outer);
                row->addWidget(w.label);
                row->addWidget(main, 1);
            }
            w.outer = outer;
            // The font has to be set before placedRect, which may ask for a size hint that depends
            // on it.
            applyLooks(main, c);
            QRect r = placedRect(c, outer);
            outer->setGeometry(r);
            // QRect::right() is the last pixel inside, hence the 1: a control at x 10 with width
            // 50 has right 59 and needs an extent of 60.
            extent = extent.expandedTo(QSize(r.right() + 1, r.bottom() + 1));
        }
        // Without a layout the box cannot work out its size from its children, so it is told the
        // size that holds them.
        box->setMinimumSize(extent);
        return box;
    }

    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(parent == 0 ? 0 : 4, parent == 0 ? 0 : 4, parent == 0 ? 0 : 4, parent == 0 ? 0 : 4);
    QWidget* formHost = nullptr;
    QWidget* buttonRow = nullptr;
    // formHost and buttonRow are the form and the button row still open. addControl changes them
    // through references, so that neighbouring controls can share one.
    for (Id id : children) addControl(*m.find(id), box, column, formHost, buttonRow);
    // A control that is not a button closes the row, so this is null unless the last top control
    // is a button.
    if (parent == 0) bottomButtons_ = buttonRow;
    if (children.empty() || parent == 0) column->addStretch(0);
    return box;
}

// Adds one control to the column. Neighbouring buttons share a row and neighbouring fields share a
// form, and a change of sort closes what was open. Two entries, two buttons and a list thus give a
// form of two rows, a row of two buttons and the list at full width.
void QtWindow::addControl(const ControlState& c, QWidget* owner, QBoxLayout* column, QWidget*& formHost,
                          QWidget*& buttonRow)
{
    QWidget* main = buildWidget(c, owner);
    Widgets& w = widgets_[c.id];
    if (c.kind == ControlKind::Button) {
        formHost = nullptr;
        if (!buttonRow) {
            buttonRow = new QWidget(owner);
            auto* row = new QHBoxLayout(buttonRow);
            row->setContentsMargins(0, 0, 0, 0);
            // The stretch stays the last item of the row and pushes the buttons to the left.
            row->addStretch(1);
            column->addWidget(buttonRow);
        }
        auto* row = static_cast<QHBoxLayout*>(buttonRow->layout());
        // Inserted just before the stretch: the first button finds a count of 1 and goes to 0, the
        // second finds 2 and goes to 1.
        row->insertWidget(row->count() - 1, main);
        return;
    }
    buttonRow = nullptr;
    // Check boxes and prompts have no separate label, but join the form so that they line up with
    // the fields around them.
    if (hasLabel(c.kind) || c.kind == ControlKind::Check || c.kind == ControlKind::Prompt) {
        if (!formHost) {
            formHost = new QWidget(owner);
            auto* form = new QFormLayout(formHost);
            form->setContentsMargins(0, 0, 0, 0);
            form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
            // The stretch is settled by the control that opens the form; later rows do not change
            // it.
            column->addWidget(formHost, c.kind == ControlKind::Memo ? 1 : 0);
        }
        auto* form = static_cast<QFormLayout*>(formHost->layout());
        // A row added without a label spans both columns of the form.
        if (w.label) form->addRow(w.label, main);
        else form->addRow(main);
        return;
    }
    formHost = nullptr;
    column->addWidget(main, stretches(c.kind) ? 1 : 0);
}

// Creates the widget of one control, connects its signals to inputs, and enters it in widgets_ and
// owners_. Most contents are left for syncControl to fill. The lambdas hold the id and not c, and
// look the control up again when they need it.
QWidget* QtWindow::buildWidget(const ControlState& c, QWidget* owner)
{
    const Id id = c.id;
    // This reference is held while radios, tab pages and group children add entries of their own,
    // so widgets_ must be a container that keeps references valid on insertion.
    Widgets& w = widgets_[id];
    auto typed = [this, id](const QString& text) {
        const ControlState* now = model().find(id);
        // editingFinished also comes when the focus leaves an untouched field, so text equal to
        // what the model shows is dropped. So is a change that syncControl itself is making, or
        // one for a control that is gone.
        if (syncing_ || !now || text.toStdString() == now->shown) return;
        Input in = input(Input::Kind::Typed, id);
        in.text = text.toStdString();
        push(in);
    };
    if (hasLabel(c.kind) && !c.text.empty()) w.label = new QLabel(qs(c.text), owner);

    switch (c.kind) {
    case ControlKind::Button: {
        auto* b = new QPushButton(qs(c.text), owner);
        // Not Qt's auto-default: a window without a default button would get one. Enter on the
        // focused button is pressed by the window's key filter instead.
        b->setAutoDefault(false);
        b->installEventFilter(this);
        // The press of a click gave the button the focus and reported it then; only a click
        // that gave none (the button's accelerator) reports the focus here. Reporting it twice
        // acted twice on a quick click: the procedure had moved the focus between the two.
        connect(b, &QPushButton::clicked, this, [this, id, b] {
            if (!b->hasFocus()) push(input(Input::Kind::Focus, id));
            push(input(Input::Kind::Press, id));
        });
        w.main = b;
        break;
    }
    case ControlKind::Prompt:
        w.main = new QLabel(promptText(c.text), owner);
        // Plain text keeps Qt from reading something like "<b>" in the text as markup.
        static_cast<QLabel*>(w.main)->setTextFormat(Qt::PlainText);
        break;
    case ControlKind::String:
        w.main = new QLabel(owner);
        static_cast<QLabel*>(w.main)->setTextFormat(Qt::PlainText);
        break;
    case ControlKind::Entry: {
        auto* e = new QLineEdit(owner);
        if (c.picture.kind() == Picture::Kind::Text) e->setMaxLength(c.picture.width());
        if (c.picture.isNumeric()) e->setAlignment(Qt::AlignRight);
        // Room for the picture and two characters more, up to 40: a width of 10 asks for 12
        // characters, a width of 60 for 40.
        if (c.picture.width() > 0)
            e->setMinimumWidth(e->fontMetrics().averageCharWidth() * std::min(c.picture.width() + 2, 40));
        connect(e, &QLineEdit::editingFinished, this, [e, typed] { typed(e->text()); });
        w.main = e;
        break;
    }
    case ControlKind::Spin: {
        auto* s = new QDoubleSpinBox(owner);
        s->setDecimals(c.picture.decimals());
        // Without this, valueChanged would report each digit while a number is being typed.
        s->setKeyboardTracking(false);
        s->setAlignment(Qt::AlignRight);
        connect(s, &QDoubleSpinBox::valueChanged, this, [s, typed](double) { typed(s->cleanText()); });
        w.main = s;
        break;
    }
    case ControlKind::Check: {
        auto* b = new QCheckBox(qs(c.text), owner);
        // clicked comes from the user's action and not from setChecked, unlike toggled.
        connect(b, &QCheckBox::clicked, this, [this, id](bool on) {
            if (!syncing_) push(input(Input::Kind::Toggle, id, on ? 1 : 0));
        });
        w.main = b;
        break;
    }
    case ControlKind::Option: {
        auto* g = new QGroupBox(qs(c.text), owner);
        w.radios = new QButtonGroup(g);
        std::vector<Id> radios = model().childrenOf(id);
        auto* grid = new QGridLayout(g);
        // Up to six radios stand in one column, more in two, the first taking the odd one. Seven
        // give four rows, so the sixth (n = 5) lands in row 1, column 1.
        const int rowsPerColumn = radios.size() > 6 ? int((radios.size() + 1) / 2) : int(radios.size());
        int n = 0;
        for (Id r : radios) {
            auto* b = new QRadioButton(g);
            w.radios->addButton(b);
            grid->addWidget(b, n % std::max(1, rowsPerColumn), n / std::max(1, rowsPerColumn));
            ++n;
            widgets_[r].main = b;
            widgets_[r].outer = b;
            // The radio's widget is listed under the option's id, so a lookup by widget finds the
            // option.
            owners_[b] = id;
            // The input names the option as its control and carries the radio's id as its number.
            connect(b, &QRadioButton::clicked, this, [this, id, r] {
                if (!syncing_) push(input(Input::Kind::Choose, id, r));
            });
        }
        w.main = g;
        break;
    }
    case ControlKind::Radio:
        // The option must have been built before; until then this is null.
        return widgets_[id].main;  // built by its option
    case ControlKind::DropList:
    case ControlKind::Combo: {
        auto* b = new QComboBox(owner);
        b->setEditable(c.kind == ControlKind::Combo);
        // activated comes only from the user's choice, not from setCurrentIndex. Rows count from 1
        // in the model, where 0 means none, and from 0 in Qt.
        connect(b, &QComboBox::activated, this, [this, id](int index) {
            if (!syncing_) push(input(Input::Kind::SelectRow, id, index + 1));
        });
        // Only an editable box, that is a Combo, has a line edit.
        if (b->lineEdit()) {
            connect(b->lineEdit(), &QLineEdit::editingFinished, this, [b, typed] { typed(b->currentText()); });
            b->installEventFilter(this);  // Enter after a completion
            b->lineEdit()->installEventFilter(this);
        }
        w.main = b;
        break;
    }
    case ControlKind::List: {
        QtList::Handlers on;
        on.rowChosen = [this, id](int row) { push(input(Input::Kind::SelectRow, id, row)); };
        on.moveKey = [this, id](Key k) {
            Input in = input(Input::Kind::ListKey, id);
            in.key = k;
            push(in);
        };
        // The answer tells the list whether the key was taken; a key not alerted for this control
        // is left to it.
        on.alertKey = [this, id](Key k, char32_t ch) {
            if (!alerted(id, k)) return false;
            keyFromWidget(id, k, ch);
            return true;
        };
        on.scroll = [this, id](EventKind kind) { push(input(Input::Kind::Scroll, id, int(kind))); };
        on.drag = [this, id](int thumb) { push(input(Input::Kind::Drag, id, thumb)); };
        on.linesChanged = [this, id](int lines) { push(input(Input::Kind::ListLines, id, lines)); };
        auto* list = new QtList(owner, c, unitX_, on);
        w.list = list;
        w.main = list->tree();
        // The outer widget is the QtList, while looks and focus belong to the tree inside it.
        // Because of the early return, all entries the common ending would make are made here.
        w.outer = list;
        owners_[list->tree()] = id;
        return list;
    }
    case ControlKind::Sheet: {
        auto* tabs = new QTabWidget(owner);
        // Every tab shows its whole label: the sheet, and so its window, is as wide as the row.
        tabs->setUsesScrollButtons(false);
        tabs->setElideMode(Qt::ElideNone);
        for (Id t : model().childrenOf(id)) {
            QWidget* page = buildContainer(t, tabs);
            tabs->addTab(page, qs(model().find(t)->text));
            widgets_[t].main = page;
        }
        // Connected after the pages are in, since adding the first tab changes the current index
        // and would be reported as a choice of the user.
        connect(tabs, &QTabWidget::currentChanged, this, [this, id](int index) {
            if (!syncing_) push(input(Input::Kind::TabChanged, id, index + 1));
        });
        w.main = tabs;
        break;
    }
    case ControlKind::Tab:
        return widgets_[id].main;  // built by its sheet
    case ControlKind::Memo: {
        auto* t = new QPlainTextEdit(owner);
        t->setTabChangesFocus(true);  // Tab moves on, as in every other control; no TAB is stored
        t->installEventFilter(this);
        w.main = t;
        break;
    }
    case ControlKind::Image: {
        // A picture file fills the control; a printed page may be larger, with scroll bars.
        auto* area = new QScrollArea(owner);
        area->setFrameShape(QFrame::NoFrame);
        area->setAlignment(Qt::AlignCenter);
        auto* l = new QLabel(area);
        l->setAlignment(Qt::AlignCenter);
        area->setWidget(l);
        // syncImage later scales a picture file into this minimum size, so it must be set even for
        // a control without a position.
        area->setMinimumSize(c.place && c.place->width > 0 ? pixels(*c.place).size() : QSize(64, 64));
        w.main = area;
        break;
    }
    case ControlKind::Progress:
        w.main = new QProgressBar(owner);
        break;
    case ControlKind::Group: {
        auto* g = new QGroupBox(qs(c.text), owner);
        auto* inner = new QVBoxLayout(g);
        inner->setContentsMargins(4, 4, 4, 4);
        // The children get a container of their own, which decides afresh between positions and a
        // column.
        inner->addWidget(buildContainer(id, g));
        w.main = g;
        break;
    }
    }
    // The default for a control without a wrapper; buildContainer replaces it when it puts label
    // and field together.
    if (!w.outer) w.outer = w.main;
    // The buddy makes the label's accelerator move the focus to the field.
    if (w.label) w.label->setBuddy(w.main);
    owners_[w.main] = id;
    return w.main;
}

void QtWindow::syncAll()
{
    for (const ControlState& c : model().controls) syncControl(c.id);
    for (const MenuState& m : model().menus) syncMenu(m.id);
    syncStatus();
}

// Writes the whole state of one control into its widgets. syncing_ is up meanwhile, so that
// handlers which check it do not send the model's own values back as inputs. An id without a
// control or a widget is passed over.
void QtWindow::syncControl(Id id)
{
    const WindowModel& m = model();
    const ControlState* c = m.find(id);
    auto it = widgets_.find(id);
    if (!c || it == widgets_.end() || !it->second.main) return;
    Widgets& w = it->second;
    syncing_ = true;

    // A tab is shown, named and enabled through its sheet, which manages the visibility of the
    // pages itself. The branch returns before outer is used, as a page has none.
    if (c->kind == ControlKind::Tab) {
        if (auto* tabs = qobject_cast<QTabWidget*>(widgets_[c->parent].main)) {
            int index = tabs->indexOf(w.main);
            tabs->setTabText(index, qs(c->text));
            tabs->setTabVisible(index, c->visible);
            tabs->setTabEnabled(index, c->enabled);
        }
        syncing_ = false;
        return;
    }
    w.outer->setVisible(c->visible);
    w.outer->setEnabled(c->enabled);
    if (w.label) {
        w.label->setText(qs(c->text));
        w.label->setVisible(c->visible);
        w.label->setEnabled(c->enabled);
    }
    w.main->setToolTip(qs(c->tooltip));
    applyLooks(w.main, *c);

    switch (c->kind) {
    case ControlKind::Button: {
        auto* b = static_cast<QPushButton*>(w.main);
        b->setText(qs(c->text));
        b->setDefault(c->isDefault);
        b->setIcon(iconOf(b, c->iconName));
        break;
    }
    case ControlKind::Prompt:
        static_cast<QLabel*>(w.main)->setText(promptText(c->text));
        break;
    case ControlKind::String:
        static_cast<QLabel*>(w.main)->setText(qs(c->shown));
        break;
    case ControlKind::Entry: {
        auto* e = static_cast<QLineEdit*>(w.main);
        // setText moves the cursor to the end, so an unchanged text is left alone.
        if (e->text() != qs(c->shown)) e->setText(qs(c->shown));
        break;
    }
    case ControlKind::Spin: {
        auto* s = static_cast<QDoubleSpinBox*>(w.main);
        // Decimals and range come before the value, because setValue rounds and clamps to those in
        // force.
        s->setDecimals(c->picture.decimals());
        s->setRange(c->low, c->high);
        s->setSingleStep(c->step);
        s->setValue(c->value.asNumber());
        break;
    }
    case ControlKind::Check: {
        auto* b = static_cast<QCheckBox*>(w.main);
        b->setText(qs(c->text));
        b->setChecked(c->value.asNumber() != 0);
        break;
    }
    case ControlKind::Option: {
        auto* g = static_cast<QGroupBox*>(w.main);
        g->setTitle(qs(c->text));
        const ControlState* chosen = m.chosenRadio(id);
        // An exclusive group refuses to uncheck its checked button. It is lifted for the loop so
        // that an option with no radio chosen can show none.
        w.radios->setExclusive(false);
        for (Id r : m.childrenOf(id)) {
            auto* b = static_cast<QRadioButton*>(widgets_[r].main);
            b->setChecked(chosen && chosen->id == r);
        }
        w.radios->setExclusive(true);
        break;
    }
    case ControlKind::Radio: {
        auto* b = static_cast<QRadioButton*>(w.main);
        b->setText(qs(c->text));
        break;
    }
    case ControlKind::DropList:
    case ControlKind::Combo: {
        auto* b = static_cast<QComboBox*>(w.main);
        QStringList items;
        for (const std::string& s : c->items) items << qs(s);
        QStringList now;
        for (int i = 0; i < b->count(); ++i) now << b->itemText(i);
        // Refilled only when the items differ, as clear also drops the current row and the typed
        // text. Both are put back below.
        if (now != items) {
            b->clear();
            b->addItems(items);
        }
        // Setting what a field already shows would drop the selection Tab gave its text.
        if (b->currentIndex() != c->selection - 1) b->setCurrentIndex(c->selection - 1);
        // Follows the row, since setCurrentIndex writes the item's text into the field and would
        // replace a shown text that is not in the list.
        if (b->isEditable() && b->currentText() != qs(c->shown)) b->setEditText(qs(c->shown));
        break;
    }
    case ControlKind::List:
        w.list->sync(m, *c);
        break;
    case ControlKind::Sheet:
        // The sheet's value counts tabs from 1.
        static_cast<QTabWidget*>(w.main)->setCurrentIndex(int(c->value.asNumber()) - 1);
        break;
    case ControlKind::Memo: {
        auto* t = static_cast<QPlainTextEdit*>(w.main);
        if (t->toPlainText() != qs(c->shown)) t->setPlainText(qs(c->shown));
        break;
    }
    case ControlKind::Image:
        break;  // below, once it has its place
    case ControlKind::Progress: {
        auto* p = static_cast<QProgressBar*>(w.main);
        // The range goes first, because QProgressBar ignores a value outside it.
        p->setRange(int(c->low), int(c->high));
        p->setValue(int(c->value.asNumber()));
        break;
    }
    case ControlKind::Group:
        static_cast<QGroupBox*>(w.main)->setTitle(qs(c->text));
        break;
    case ControlKind::Tab:
        break;
    }
    // Only a parent without a layout leaves positions to the model. They are set again here
    // because a new text can need more width.
    if (c->place && w.outer->parentWidget() && !w.outer->parentWidget()->layout())
        w.outer->setGeometry(placedRect(*c, w.outer));
    if (c->kind == ControlKind::Image) syncImage(w, *c);
    syncing_ = false;
}

// Shows either a picture file scaled to fit or a printed page drawn for the wanted fit. The page
// last drawn is remembered, since drawing one is the costly part.
void QtWindow::syncImage(Widgets& w, const ControlState& c)
{
    auto* area = static_cast<QScrollArea*>(w.main);
    auto* label = static_cast<QLabel*>(area->widget());
    const PageView& view = c.pageView;
    if (!view.page) {
        // Forgotten, so that the same page is drawn again when it comes back after a picture.
        w.drawnPage.reset();
        area->setAlignment(Qt::AlignCenter);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setWidgetResizable(true);
        QPixmap p;
        // A file that does not load leaves p null, which clears the label below.
        if (!c.imageMissing) p.load(qs(c.value.asText()));
        label->setPixmap(p.isNull() ? QPixmap() : p.scaled(area->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return;
    }
    if (!c.visible) return;  // drawn when it is shown again
    // A page keeps to the top of its control, like paper in a tray.
    area->setAlignment(view.fit == PageFit::Whole ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignHCenter | Qt::AlignTop);

    // The page is drawn at the resolution that gives it the size wanted on the screen.
    const double paperWidth = view.page->setup.width(), paperHeight = view.page->setup.height();
    // A placed control is measured by its model position, another by the size its layout gave it.
    QSize box = c.place ? placedRect(c, w.outer).size() : area->size();
    double dpi = 0;
    switch (view.fit) {
    case PageFit::Whole:
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Paper is measured in thousandths of an inch, and the tighter side decides. Paper of 8500
        // by 11000 in a box of 425 by 440 gives 50 and 40, so 40 dpi.
        dpi = std::min(box.width() * 1000.0 / paperWidth, box.height() * 1000.0 / paperHeight);
        break;
    case PageFit::Width:
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The bar's width comes off first, as it is always shown here and would cover the page's
        // edge.
        dpi = (box.width() - area->verticalScrollBar()->sizeHint().width()) * 1000.0 / paperWidth;
        break;
    case PageFit::Zoom:
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // A zoom of 1 draws the page at the screen's logical resolution.
        dpi = logicalDpiX() * view.zoom;
        break;
    }
    // Moving or enabling the control does not draw the page again.
    std::pair<int, int> as{int(view.fit), int(dpi * 100)};
    // The resolution is compared in whole hundredths, so a smaller difference does not cause a
    // redraw.
    if (view.page == w.drawnPage && as == w.drawnAs) return;
    w.drawnPage = view.page;
    w.drawnAs = as;
    QImage image;
    if (view.fit == PageFit::Zoom) {
        image = print::renderPageImage(*view.page, std::max(1, int(dpi + 0.5)));
    } else {
        // Drawn finer and scaled down to the exact size: small texts stay legible.
        image = print::renderPageImage(*view.page, std::max(1, int(std::ceil(dpi * 2))));
        // At 40 dpi, paper of 8500 by 11000 becomes 340 by 440 pixels. The floor of 1 covers a box
        // so narrow that dpi comes out zero or negative.
        QSize exact(std::max(1, int(paperWidth * dpi / 1000)), std::max(1, int(paperHeight * dpi / 1000)));
        if (!image.isNull()) image = image.scaled(exact, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // The label now keeps the size of the page instead of the area's, which lets a larger page
    // scroll. It therefore has to be resized by hand.
    area->setWidgetResizable(false);
    label->setPixmap(QPixmap::fromImage(image));
    label->resize(image.size());
}

}  // namespace ui::qt
