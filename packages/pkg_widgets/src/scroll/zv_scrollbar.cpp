/*
 * Styles a scroll bar through a style sheet as a flat track with a rounded handle and no arrow
 * buttons.
 */
#include "pkg_widgets/scroll/zv_scrollbar.h"

ZVScrollbar::ZVScrollbar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    // The selectors below match this name, so both must change together.
    setObjectName(QStringLiteral("zvScrollbar"));
    const bool vertical = orientation == Qt::Vertical;
    const QString extent = QString::number(thickness);
    // For a vertical bar %1 is width, %2 the thickness and %3 min-height, so the handle stays at
    // least 24 pixels long however long the content is. A horizontal bar gets height and min-width
    // instead.
    setStyleSheet(QStringLiteral("QScrollBar#zvScrollbar { background: #F0F0F0; border: none; %1: %2px; margin: 0; }"
                                 "QScrollBar#zvScrollbar::handle { background: #A0A0A0; border-radius: 4px; %3: 24px; "
                                 "margin: 1px; }"
                                 "QScrollBar#zvScrollbar::handle:hover { background: #808080; }"
                                 "QScrollBar#zvScrollbar::add-line, QScrollBar#zvScrollbar::sub-line { %1: 0px; "
                                 "height: 0px; width: 0px; border: none; background: none; }"
                                 "QScrollBar#zvScrollbar::add-page, QScrollBar#zvScrollbar::sub-page { background: "
                                 "none; }")
                      .arg(vertical ? QStringLiteral("width") : QStringLiteral("height"), extent,
                          vertical ? QStringLiteral("min-height") : QStringLiteral("min-width")));
}
