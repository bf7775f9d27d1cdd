/*
 * Keeps one editor per filter row and turns edits of single rows into reports of the whole list.
 * An editor calls _ON_FilterChanged or _ON_FilterRemove, which build a new list and pass it to
 * onChanged; m_parameters.filters stays as it was. The host has to hand the accepted rows back
 * through setFilters, and rebuild then matches editors to them by id.
 */
#include "widgets/filters/zv_list_filter_list.h"

#include "widgets/filters/zv_list_filter_list_item.h"

#include <pkg_core/factories/zv_uuid_factory.h>

#include <QScrollBar>
#include <QVBoxLayout>

// The random part of the debounce key keeps two lists that show rows with the same id from
// replacing each other's delayed reports.
ZVListFilterList::ZVListFilterList(Parameters parameters, QWidget* parent)
    : QScrollArea(parent)
    , m_parameters(std::move(parameters))
    , m_debounceKey(QStringLiteral("ZVListFilterList:") + ZVUuidFactory::instance().newUuid())
{
    setObjectName(QStringLiteral("listFilterList"));
    setFrameShape(QFrame::Box);
    setStyleSheet(QStringLiteral("QScrollArea#listFilterList { border: 1px solid #CFD8DC; }"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidgetResizable(true);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("listFilterRows"));
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The stretch stays behind the rows, which rebuild inserts from position 0, so a short list
    // sits at the top.
    m_column->addStretch(1);
    setWidget(content);
    rebuild();
}

void ZVListFilterList::setFilters(const Rows& rows)
{
    m_parameters.filters = rows;
    rebuild();
}

QList<ZVListFilterListItem*> ZVListFilterList::items() const
{
    QList<ZVListFilterListItem*> shown;
    for (const ListFilterObject& row : m_parameters.filters) {
        if (ZVListFilterListItem* item = m_items.value(row.id()))
            shown.append(item);
    }
    return shown;
}

void ZVListFilterList::rebuild()
{
    QHash<QString, QPointer<ZVListFilterListItem>> kept;
    for (const ListFilterObject& row : m_parameters.filters) {
        // take empties m_items as the rows claim their editors; what is left after the loop
        // belongs to rows that are gone.
        QPointer<ZVListFilterListItem> item = m_items.take(row.id());
        // When the host hands back a user's own edit, the editor already holds the same row and is
        // kept, along with its input focus.
        if (item && !(item->filter() == row)) {
            // Deleted later, because this call may come from inside that editor's own callback, as
            // when its remove button leads the host to setFilters.
            item->deleteLater();
            item = nullptr;
        }
        if (!item) {
            item = new ZVListFilterListItem({ .filter = row,
                .onChanged = [this](const ListFilterObject& changed) { _ON_FilterChanged(changed); },
                .onRemove = [this](const ListFilterObject& removed) { _ON_FilterRemove(removed); },
                .debounceKey = m_debounceKey,
                .guard = this });
        }
        kept.insert(row.id(), item);
    }
    for (const QPointer<ZVListFilterListItem>& gone : std::as_const(m_items)) {
        if (gone)
            gone->deleteLater();
    }
    m_items = kept;
    int position = 0;
    for (const ListFilterObject& row : std::as_const(m_parameters.filters)) {
        ZVListFilterListItem* item = m_items.value(row.id());
        // Taking the editor out and inserting it again puts kept and new editors into the order of
        // the rows.
        m_column->removeWidget(item);
        m_column->insertWidget(position++, item);
    }
}

void ZVListFilterList::takeEdits()
{
    Rows rows;
    bool edited = false;
    for (const ListFilterObject& row : std::as_const(m_parameters.filters)) {
        ZVListFilterListItem* item = m_items.value(row.id());
        // The delayed report is cancelled first, as its edit goes out with the single report
        // below.
        if (item)
            item->cancelReport();
        const ListFilterObject& shown = item ? item->filter() : row;
        edited = edited || !(shown == row);
        rows.append(ListFilterObject::from(shown));
    }
    if (edited && m_parameters.onChanged)
        m_parameters.onChanged(rows);
}

void ZVListFilterList::_ON_FilterChanged(const ListFilterObject& row)
{
    if (m_parameters.filters.isEmpty())
        return;
    // Rows are found by id, since the list may have been reordered or replaced while the report
    // was waiting.
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_parameters.filters.size(); ++i) {
        if (m_parameters.filters.at(i).id() == row.id())
            at = i;
    }
    // The row went meanwhile: its report is dropped.
    if (at < 0)
        return;
    Rows rows;
    for (const ListFilterObject& each : std::as_const(m_parameters.filters))
        rows.append(ListFilterObject::from(each));
    rows[at] = ListFilterObject::from(row);
    if (m_parameters.onChanged)
        m_parameters.onChanged(rows);
}

void ZVListFilterList::_ON_FilterRemove(const ListFilterObject& row)
{
    Rows rows;
    for (const ListFilterObject& each : std::as_const(m_parameters.filters)) {
        if (each.id() != row.id())
            rows.append(ListFilterObject::from(each));
    }
    // Both callbacks work on the same list, so changes made by onRemoved reach onChanged. The
    // editor itself stays until the host calls setFilters.
    if (m_parameters.onRemoved)
        m_parameters.onRemoved(rows);
    if (m_parameters.onChanged)
        m_parameters.onChanged(rows);
}
