/*
 * Stacks a tappable header over the metadata form and folds the form in and out. A left-button
 * release on the header reaches eventFilter, which passes the panel's present state to
 * _ON_ExpansionChanged; that rewrites m_expanded, and applyExpansion turns the map into the form's
 * visibility.
 */
#include "widgets/plumetta/zv_plumetta_panels.h"

#include "widgets/plumetta/providers/zv_plumetta_providers.h"
#include "widgets/plumetta/zv_plumetta_metadata_form.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

ZVPlumettaPanels::ZVPlumettaPanels(bool disabled, QWidget* parent)
    : QWidget(parent)
    , m_header(new ZVPlumettaMetadataHeader(this))
{
    setObjectName(QStringLiteral("plumettaPanels"));
    // Set before applyExpansion runs below, so the form starts unfolded; a panel missing from the
    // map counts as folded.
    m_expanded[0] = true;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header->setAutoFillBackground(true);
    QPalette palette = m_header->palette();
    palette.setColor(QPalette::Window, QColor(0xFFEAEAEA));
    m_header->setPalette(palette);
    m_header->setMinimumHeight(48);
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->installEventFilter(this);
    layout->addWidget(m_header);
    m_form = new ZVPlumettaMetadataForm(disabled, this);
    layout->addWidget(m_form);
    layout->addStretch();
    applyExpansion();
}

void ZVPlumettaPanels::setDisabled(bool disabled)
{
    if (m_form)
        m_form->setDisabled(disabled);
}

void ZVPlumettaPanels::_ON_ExpansionChanged(int panel, bool wasExpanded)
{
    for (auto it = m_expanded.begin(); it != m_expanded.end(); ++it)
        it.value() = false;
    // wasExpanded was read before the loop cleared the map: a tap on the open panel passes true
    // and leaves it folded, the next passes false and opens it.
    m_expanded[panel] = !wasExpanded;
    applyExpansion();
}

void ZVPlumettaPanels::applyExpansion()
{
    // A folded form stays mounted, so Save and Validate still reach it.
    if (m_form)
        m_form->setVisible(isExpanded(0));
}

bool ZVPlumettaPanels::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        _ON_ExpansionChanged(0, isExpanded(0));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
