/*
 * Draws a value that is fixed at construction: the icon is chosen once, so another value needs a
 * new viewer. The icon's object name, checked or unchecked, tells which was chosen.
 */
#include "widgets/zv_boolean_viewer.h"

#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_widgets/display/zv_disabled.h>

#include <QHBoxLayout>

ZVBooleanViewer::ZVBooleanViewer(bool value, bool disabled, QWidget* parent)
    : QWidget(parent)
    , m_value(value)
{
    setFixedSize(24, 24);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new ZVIcon(value ? ZVIcons::checkboxChecked : ZVIcons::checkboxUnchecked, {}, 24.0);
    icon->setObjectName(value ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    layout->addWidget(icon, 0, Qt::AlignCenter);
    ZVDisabled::apply(this, disabled);
}
