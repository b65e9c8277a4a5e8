#include "ui/qt/qt_list.h"

#include "ui/qt/qt_keys.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

namespace ui::qt {
namespace {

Qt::Alignment alignmentOf(Align a)
{
    switch (a) {
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QColor colorOf(Color c) { return QColor(c.red, c.green, c.blue); }

bool isMoveKey(Key k)
{
    return k == Key::Up || k == Key::Down || k == Key::PageUp || k == Key::PageDown || k == Key::CtrlPageUp ||
           k == Key::CtrlPageDown;
}

}  // namespace

QtList::QtList(QWidget* parent, const ControlState& c, double unitX, Handlers handlers)
    : QWidget(parent), tree_(new QTreeWidget(this)), on_(std::move(handlers)), pageLoaded_(c.pageLoaded)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tree_, 1);

    tree_->setRootIsDecorated(false);
    tree_->setUniformRowHeights(true);
    tree_->setAllColumnsShowFocus(true);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    tree_->setColumnCount(int(c.columns.size()));
    QStringList titles;
    bool anyTitle = false;
    for (const Column& col : c.columns) {
        titles << QString::fromStdString(col.title);
        anyTitle = anyTitle || !col.title.empty();
    }
    tree_->setHeaderLabels(titles);
    tree_->header()->setVisible(c.headings && anyTitle);
    tree_->header()->setStretchLastSection(true);
    // A list in the terminal face draws lines with box characters: a cell holds its picture's
    // characters in that face and keeps its width, so that the lines of the cells join.
    const bool drawing = c.fontName == "Terminal";
    fits_ = !drawing;
    if (c.fontName.size()) {
        QFont f(QString::fromStdString(drawing ? "DejaVu Sans Mono" : c.fontName));
        if (c.fontSize > 0) f.setPointSize(c.fontSize);
        tree_->setFont(f);
    }
    // A text too long for its cell is cut at the cell's edge: an ellipsis would take the end of
    // a short text away (a record "10-10" shown as "10-...") and break a chart's lines.
    tree_->setTextElideMode(Qt::ElideNone);
    textMargin_ = 2 * (tree_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree_) + 1);
    const QFontMetrics fm = tree_->fontMetrics();
    for (int i = 0; i < int(c.columns.size()); ++i) {
        const Column& col = c.columns[size_t(i)];
        const int pictured = Picture::parse(col.picture).width();
        int chars = col.width > 0 ? 0 : std::max(4, pictured);
        // A little room for the cell's own margins, which dialog units never counted.
        int px = col.width > 0 ? int(col.width * unitX) + 6 : fm.averageCharWidth() * (chars + 1);
        // The picture's characters, as wide as digits: a record or a name of that many characters.
        const int most = fm.horizontalAdvance(QString(pictured, QChar('0'))) + textMargin_;
        if (drawing) px = std::max(px, most);
        px = std::max(px, 12);
        columns_.push_back({px, std::max(px, most), 0});
        tree_->setColumnWidth(i, px);
        tree_->headerItem()->setTextAlignment(i, alignmentOf(col.align));
    }

    // A row's height, known before the first row comes.
    {
        auto* probe = new QTreeWidgetItem(tree_, QStringList(QStringLiteral("Xg")));
        emptyRowHeight_ = tree_->sizeHintForRow(0);
        delete probe;
    }

    // Not shown yet: isHidden() tells whether the header will be.
    int header = tree_->header()->isHidden() ? 0 : tree_->header()->sizeHint().height();
    tree_->setMinimumHeight(rowHeight() * std::max(1, c.visibleLines) + header + 2 * tree_->frameWidth());
    // A list the window places takes the width it is given, and its columns share it; elsewhere
    // the list asks for the width its columns were designed with.
    if (!c.place) {
        int width = 0;
        for (int i = 0; i < tree_->columnCount(); ++i) width += tree_->columnWidth(i);
        tree_->setMinimumWidth(std::min(width + 2 * tree_->frameWidth() + 4, 900));
    }
    if (!tree_->header()->isHidden()) {
        measureTexts();  // the titles
        tree_->header()->viewport()->installEventFilter(this);
    }

    if (pageLoaded_) {
        tree_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        bar_ = new QScrollBar(Qt::Vertical, this);
        bar_->setRange(0, 100);
        bar_->setPageStep(10);
        layout->addWidget(bar_);
        connect(bar_, &QAbstractSlider::actionTriggered, this, [this](int action) {
            if (syncing_) return;
            EventKind kind;
            switch (action) {
            case QAbstractSlider::SliderSingleStepAdd: kind = EventKind::ScrollDown; break;
            case QAbstractSlider::SliderSingleStepSub: kind = EventKind::ScrollUp; break;
            case QAbstractSlider::SliderPageStepAdd: kind = EventKind::PageDown; break;
            case QAbstractSlider::SliderPageStepSub: kind = EventKind::PageUp; break;
            default: return;
            }
            bar_->setSliderPosition(bar_->value());  // the procedure places the thumb
            on_.scroll(kind);
        });
        connect(bar_, &QAbstractSlider::sliderReleased, this, [this] {
            if (!syncing_) on_.drag(bar_->sliderPosition());
        });
    }

    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem*) {
        if (!syncing_ && now) on_.rowChosen(tree_->indexOfTopLevelItem(now) + 1);
    });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        if (item) on_.rowChosen(tree_->indexOfTopLevelItem(item) + 1);
        on_.alertKey(Key::MouseLeft2, 0);
    });
    connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QTreeWidgetItem* item = tree_->itemAt(at)) on_.rowChosen(tree_->indexOfTopLevelItem(item) + 1);
        on_.alertKey(Key::MouseRight, 0);
    });
    tree_->installEventFilter(this);
    tree_->viewport()->installEventFilter(this);
}

QtList::~QtList() { detach(); }

void QtList::detach()
{
    tree_->disconnect(this);
    if (bar_) bar_->disconnect(this);
    tree_->removeEventFilter(this);
    tree_->viewport()->removeEventFilter(this);
    tree_->header()->viewport()->removeEventFilter(this);
    on_ = {};
}

int QtList::rowHeight() const
{
    int h = tree_->topLevelItemCount() > 0 ? tree_->sizeHintForRow(0) : emptyRowHeight_;
    return h > 0 ? h : tree_->fontMetrics().height() + 4;
}

// The rows' room is the tree less its frame, header and horizontal scroll bar: the
// viewport itself takes that size only once the tree has laid out its header.
int QtList::linesShown() const
{
    int room = tree_->height() - 2 * tree_->frameWidth();
    if (!tree_->header()->isHidden()) room -= tree_->header()->sizeHint().height();
    if (QScrollBar* bar = tree_->horizontalScrollBar(); bar->isVisibleTo(tree_)) room -= bar->sizeHint().height();
    return std::max(1, room / std::max(1, rowHeight()));
}

bool QtList::measurable() const
{
    return tree_->isVisibleTo(window()) && !tree_->testAttribute(Qt::WA_PendingResizeEvent);
}

// The rows are measured when the tree has its size (the list gets its own first) and when
// a horizontal scroll bar comes or goes; a list on a hidden tab is measured when it shows.
void QtList::reportLines()
{
    if (!on_.linesChanged || !tree_->isVisibleTo(window())) return;
    const int lines = linesShown();
    if (lines == lastLines_) return;
    lastLines_ = lines;
    on_.linesChanged(lines);
}

void QtList::sync(const WindowModel& m, const ControlState& c)
{
    syncing_ = true;
    if (firstSync_ || c.rows != shownRows_) {
        tree_->clear();
        for (int r = 1; r <= int(c.rows.size()); ++r) {
            std::vector<std::string> texts = m.rowTexts(c.id, r);
            auto* item = new QTreeWidgetItem();
            const Row& row = c.rows[size_t(r - 1)];
            for (int i = 0; i < int(texts.size()) && i < tree_->columnCount(); ++i) {
                const Column& col = c.columns[size_t(i)];
                item->setText(i, QString::fromStdString(texts[size_t(i)]));
                item->setTextAlignment(i, alignmentOf(col.align));
                std::optional<Color> color = row.color ? row.color : col.color;
                if (color) item->setForeground(i, colorOf(*color));
            }
            tree_->addTopLevelItem(item);
        }
        shownRows_ = c.rows;
        firstSync_ = false;
        measureTexts();
        fitColumns();
        if (measurable()) reportLines();  // real rows may be taller than the measured one
    }
    QTreeWidgetItem* current = c.selection > 0 ? tree_->topLevelItem(c.selection - 1) : nullptr;
    if (tree_->currentItem() != current) tree_->setCurrentItem(current);
    if (current) tree_->scrollToItem(current);
    if (bar_) {
        bar_->setVisible(c.scrollBar);
        bar_->setValue(c.thumb);
    }
    syncing_ = false;
}

// What the widest text of each column takes, its title's included; a column keeps the most
// it has needed, so that paging does not make the columns jump.
void QtList::measureTexts()
{
    const QFontMetrics fm = tree_->fontMetrics();
    const bool titled = !tree_->header()->isHidden();
    for (int i = 0; i < int(columns_.size()); ++i) {
        ColumnRoom& col = columns_[size_t(i)];
        int& needed = col.needed;
        if (titled) {
            const int title = tree_->header()->sectionSizeHint(i);
            col.most = std::max(col.most, title);
            needed = std::max(needed, title);
        }
        for (int r = 0; r < tree_->topLevelItemCount(); ++r) {
            const QString text = tree_->topLevelItem(r)->text(i);
            if (!text.isEmpty()) needed = std::max(needed, fm.horizontalAdvance(text) + textMargin_);
        }
    }
}

// The columns share the width the list has. Where their texts fit the widths the window
// designed, those are kept; otherwise each column takes what its texts need (no more than its
// picture's characters) and gives up what they leave empty, and what is still short is taken
// from the columns on the right, whose texts are then cut. The last column fills the rest.
void QtList::fitColumns()
{
    if (!fits_ || userSized_ || columns_.empty()) return;
    const int room = tree_->viewport()->width();
    if (room <= 0) return;
    const std::size_t n = columns_.size();
    const int sliver = std::max(1, tree_->header()->minimumSectionSize());
    std::vector<int> want(n), target(n);
    int wanted = 0, targeted = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const ColumnRoom& col = columns_[i];
        // The header keeps no column narrower than its least section, and neither does the fit:
        // a column it widened would push the last one out of the list.
        want[i] = std::max(sliver, std::min(col.needed, col.most));
        target[i] = std::max(col.designed, want[i]);
        wanted += want[i];
        targeted += target[i];
    }
    std::vector<int> width = target;
    if (targeted > room) {
        width = want;
        int spare = room - wanted;
        for (std::size_t i = 0; i < n && spare > 0; ++i) {
            const int more = std::min(spare, target[i] - want[i]);
            width[i] += more;
            spare -= more;
        }
        if (spare < 0) {
            int left = room;
            for (std::size_t i = 0; i < n; ++i) {
                int kept = 0;  // a sliver of every column further right stays in view
                for (std::size_t j = i + 1; j < n; ++j) kept += sliver;
                width[i] = std::clamp(left - kept, sliver, want[i]);
                left -= width[i];
            }
        }
    }
    // The last column fills the rest, and never holds the list wider than its room.
    int others = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) others += width[i];
    width[n - 1] = std::max(width[n - 1], room - others);
    if (others + width[n - 1] > room) width[n - 1] = std::max(sliver, room - others);
    for (std::size_t i = 0; i < n; ++i)
        if (tree_->columnWidth(int(i)) != width[i]) tree_->setColumnWidth(int(i), width[i]);
}

bool QtList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        Key k = keyOf(*e);
        // Home and End go to the first and the last record, not to the ends of the page shown.
        if (e->modifiers() == Qt::NoModifier && (e->key() == Qt::Key_Home || e->key() == Qt::Key_End))
            k = e->key() == Qt::Key_Home ? Key::CtrlPageUp : Key::CtrlPageDown;
        if (isMoveKey(k)) {
            on_.moveKey(k);
            return true;
        }
        if (k != Key::None) {
            char32_t ch = k == Key::Printable && !e->text().isEmpty() ? e->text().toUcs4().value(0) : 0;
            if (on_.alertKey(k, ch)) return true;
        }
    }
    // Pressing a column's edge in the headings sizes the columns by hand from then on.
    if (watched == tree_->header()->viewport() && event->type() == QEvent::MouseButtonPress) userSized_ = true;
    if (watched == tree_->viewport() && event->type() == QEvent::Resize) fitColumns();
    if ((watched == tree_ || watched == tree_->viewport()) && event->type() == QEvent::Resize) reportLines();
    if (pageLoaded_ && watched == tree_->viewport() && event->type() == QEvent::Wheel &&
        static_cast<QWheelEvent*>(event)->angleDelta().y() != 0) {
        // The wheel scrolls the rows under the selection, the desktop's lines a notch; a
        // touchpad's small steps add up to a notch first. Across, the tree scrolls itself.
        wheelDelta_ += static_cast<QWheelEvent*>(event)->angleDelta().y();
        const int notches = wheelDelta_ / QWheelEvent::DefaultDeltasPerStep;
        wheelDelta_ -= notches * QWheelEvent::DefaultDeltasPerStep;
        const EventKind kind = notches > 0 ? EventKind::WheelUp : EventKind::WheelDown;
        for (int row = std::abs(notches) * QApplication::wheelScrollLines(); row > 0 && on_.scroll; --row) on_.scroll(kind);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ui::qt
