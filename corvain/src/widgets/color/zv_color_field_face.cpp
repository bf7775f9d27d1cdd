/*
 * Shows one colour as a row of arrow, swatch and name. The labels get closures that read the
 * stored hex and table, so setColor stores both values first and then refreshes both labels; a
 * refresh before the store would show the old colour. The table is a plain pointer that this class
 * does not delete, and it has to stay alive while the labels can refresh.
 */
#include "widgets/color/zv_color_field_face.h"

#include <pkg_colors/vo/color_table.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/dropdown/zv_dropdown.h>

#include <QHBoxLayout>

ZVColorFieldFace::ZVColorFieldFace(const QString& hex, const ColorTable* table, QWidget* parent)
    : QWidget(parent)
    , m_hex(hex)
    , m_table(table)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new ZVDropdownArrow);
    m_swatch = new ZVLabel([this] { return QString(u'#' + m_hex); }, ViewType::form);
    m_swatch->setObjectName(QStringLiteral("colorSwatch"));
    row->addWidget(m_swatch);
    row->addSpacing(10);
    m_name = new ZVLabel([this] { return nameOf(m_hex, m_table); }, ViewType::form);
    m_name->setObjectName(QStringLiteral("colorName"));
    row->addWidget(m_name);
    row->addStretch(1);
    setCursor(Qt::PointingHandCursor);
}

void ZVColorFieldFace::setColor(const QString& hex, const ColorTable* table)
{
    m_hex = hex;
    m_table = table;
    m_swatch->refresh();
    m_name->refresh();
}

QString ZVColorFieldFace::nameOf(const QString& hex, const ColorTable* table)
{
    if (!table)
        return QStringLiteral("--");
    // A negative row means that the table lacks the hex.
    const qsizetype row = table->indexOfHex(hex);
    return row < 0 ? QStringLiteral("--") : table->nameAt(row);
}
