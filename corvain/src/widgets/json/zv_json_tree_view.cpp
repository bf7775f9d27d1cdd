/*
 * Keeps a JSON tree as tall as the rows it shows. New JSON, expanding and collapsing all end in
 * fitToContent, which fixes the height to what sizeHint counts from the rows open at that moment.
 * With both scroll bars off, a height left stale would cut rows off.
 */
#include "widgets/json/zv_json_tree_view.h"

#include "widgets/json/zv_json_tree_model.h"

#include <pkg_widgets/misc/zv_monospace_font.h>

#include <QHeaderView>

ZVJsonTreeView::ZVJsonTreeView(const JsonObjectV2& document, QWidget* parent)
    : QTreeView(parent)
    , m_model(new ZVJsonTreeModel(this))
{
    setObjectName(QStringLiteral("jsonTree"));
    ZVMonospaceFont::apply(this);
    setModel(m_model);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(ZVJsonTreeModel::KeyColumn, QHeaderView::ResizeToContents);
    connect(this, &QTreeView::expanded, this, &ZVJsonTreeView::fitToContent);
    connect(this, &QTreeView::collapsed, this, &ZVJsonTreeView::fitToContent);
    setJson(document);
}

void ZVJsonTreeView::setJson(const JsonObjectV2& document)
{
    m_model->setJson(document);
    // Expanding comes before fitting, since only rows under expanded parents are counted.
    expandToDepth(0);
    fitToContent();
}

void ZVJsonTreeView::fitToContent()
{
    setFixedHeight(sizeHint().height());
    updateGeometry();
}

QSize ZVJsonTreeView::sizeHint() const
{
    int rows = 0;
    // indexBelow skips the children of collapsed rows: a lone map with three entries counts one
    // row closed, four open.
    for (QModelIndex at = m_model->index(0, 0); at.isValid(); at = indexBelow(at))
        ++rows;
    // Uniform heights let the first row stand for all.
    const int rowHeight = std::max(fontMetrics().height() + 4, rows > 0 ? sizeHintForRow(0) : 0);
    const int frame = 2 * frameWidth();
    return { QTreeView::sizeHint().width(), std::max(1, rows) * rowHeight + frame };
}

QSize ZVJsonTreeView::minimumSizeHint() const
{
    return { 100, sizeHint().height() };
}
