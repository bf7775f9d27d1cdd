/*
 * Shows records as rows of a QListWidget and keeps the selection itself, as a list of records
 * beside the widget. Changes to the items, the label provider or the selection end in redraw(),
 * which filters, sorts and builds the rows anew. It leaves the records in row order in m_shown, so
 * a row number from the widget indexes that list. Clicks and keys meet in _ON_ItemClick(), which
 * redraws before it calls the owner back.
 */
#include "widgets/zv_listbox.h"

#include <pkg_core/mixins/zv_tracer_mixin.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/scroll/zv_scrollbar.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcZVListbox, "ZVListbox")

const QColor ZVListbox::selectedColor = QColor(0xFFCFD8DC);

namespace {
// The item data under this role is a bool, whether the row is selected; the record itself is found
// by row in m_shown.
constexpr int recordRole = Qt::UserRole + 1;
}

ZVListbox::ZVListbox(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_list(new QListWidget)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list->setObjectName(QStringLiteral("listboxRows"));
    // The view's own selection is off: what is selected stands in m_selected, and redraw() paints
    // it as a row background.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollBar(new ZVScrollbar(Qt::Vertical));
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setUniformItemSizes(true);
    m_list->setStyleSheet(QStringLiteral("QListWidget { border: 1px solid #CFD8DC; background: transparent; }"
                                         "QListWidget::item { padding: 6px 12px; }"));
    m_list->installEventFilter(this);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const qsizetype row = m_list->row(item);
        if (row >= 0 && row < m_shown.size())
            _ON_ItemClick(m_shown.at(row));
    });
    redraw();
}

void ZVListbox::setItems(const Records& items)
{
    m_options.items = items;
    redraw();
}

void ZVListbox::setLabelProvider(std::function<QString(const DatabaseObject&)> labelProvider)
{
    m_options.labelProvider = std::move(labelProvider);
    redraw();
}

void ZVListbox::clearSelected()
{
    m_selected.clear();
    redraw();
    if (m_options.onSelectionChanged)
        m_options.onSelectionChanged(m_selected);
}

void ZVListbox::_ON_ItemClick(const DatabaseObject& clicked)
{
    ZVTracerMixin::trace(lcZVListbox());
    // The row may be one of the shown rows, which the redraw below replaces.
    const DatabaseObject record = clicked;
    if (m_options.multipleSelection) {
        // removeOne() tells whether the record was there, so one call both deselects and decides:
        // with {A} selected, a click on A gives {}, one on B gives {A, B}.
        if (!m_selected.removeOne(record))
            m_selected.append(record);
    } else if (m_selected.contains(record)) {
        m_selected.clear();
    } else {
        m_selected = { record };
    }
    const Records& items = m_options.items;
    // Appending follows the clicks, so the items' order is restored here: with items A, B, C,
    // clicking C and then A gives {C, A}, sorted to {A, C}. A selected record no longer among the
    // items has index -1 and comes first.
    std::stable_sort(m_selected.begin(), m_selected.end(),
        [&items](const DatabaseObject& a, const DatabaseObject& b) { return items.indexOf(a) < items.indexOf(b); });
    redraw();
    if (m_options.onSelectionChanged)
        m_options.onSelectionChanged(m_selected);
    if (m_options.onItemClick)
        m_options.onItemClick(record);
}

void ZVListbox::_ON_ItemLongPress(const DatabaseObject&)
{
    ZVTracerMixin::trace(lcZVListbox());
}

bool ZVListbox::eventFilter(QObject* watched, QEvent* event)
{
    // Space and Enter act on the current row as a click does.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = m_list->currentRow();
        if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && row >= 0
            && row < m_shown.size()) {
            _ON_ItemClick(m_shown.at(row));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ZVListbox::redraw()
{
    const Records input = listFilter(m_options.items);
    m_shown = m_options.sortProvider ? m_options.sortProvider(input) : input;
    // Both are read before clear(), which loses them. The current row is kept by number, not by
    // record, so after a new sort it may stand on another record.
    const int current = m_list->currentRow();
    const int scroll = m_list->verticalScrollBar()->value();
    m_list->clear();
    for (const DatabaseObject& record : std::as_const(m_shown)) {
        const QString text = m_options.labelProvider ? m_options.labelProvider(record) : record.name();
        const QString tooltip = m_options.tooltipProvider ? m_options.tooltipProvider(record) : QString();
        auto* item = new QListWidgetItem(text, m_list);
        if (ZVLabelRules::hasTooltip(tooltip, text)) {
            item->setToolTip(tooltip);
            item->setForeground(ZVLabel::tooltipColor);
        }
        if (m_selected.contains(record))
            item->setBackground(selectedColor);
        item->setData(recordRole, m_selected.contains(record));
    }
    // NoUpdate moves the keyboard's row without touching the selection model; a list now too short
    // for the old row gets none.
    if (current >= 0 && current < m_list->count())
        m_list->setCurrentRow(current, QItemSelectionModel::NoUpdate);
    // Comes last, since making a row current can itself scroll the list.
    m_list->verticalScrollBar()->setValue(scroll);
}
