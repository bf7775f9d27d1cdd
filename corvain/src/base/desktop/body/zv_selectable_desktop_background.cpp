/*
 * Shows a progress indicator in the middle while the base class looks up and loads the image, then
 * paints the image there at its own size. The base class calls imageChanged on each change of
 * state, which sets what is visible and asks for the repaint.
 */
#include "base/desktop/body/zv_selectable_desktop_background.h"

#include <pkg_widgets/animations/zv_circular_progress_indicator.h>
#include <pkg_widgets/decorations/zv_border_decoration.h>

#include <QPainter>
#include <QVBoxLayout>

ZVSelectableDesktopBackground::ZVSelectableDesktopBackground(QWidget* parent)
    : ZVSelectableImage(QStringLiteral("customer_background"), parent)
    , m_progress(new ZVCircularProgressIndicator(QColor(0xFF198754), std::nullopt, 24, 4))
{
    setObjectName(QStringLiteral("selectableDesktopBackground"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_progress, 0, Qt::AlignCenter);
}

QWidget* ZVSelectableDesktopBackground::create(const QString& key, const std::optional<JsonObjectV2>&)
{
    auto* background = new ZVSelectableDesktopBackground;
    if (!key.isEmpty())
        background->setObjectName(key);
    return background;
}

void ZVSelectableDesktopBackground::imageChanged()
{
    // Pending does not exclude an image: one remembered from earlier in the session is painted
    // under the indicator while it is fetched again.
    m_progress->setVisible(isPending());
    setVisible(isShown());
    update();
}

void ZVSelectableDesktopBackground::paintEvent(QPaintEvent*)
{
    if (!isShown() || image().isNull())
        return;
    QPainter painter(this);
    QRectF box(QPointF(0, 0), QSizeF(image().size()));
    // Nothing is scaled: an image 1000 wide in a widget 800 wide starts at -100 and loses 100 on
    // either side.
    box.moveCenter(QRectF(rect()).center());
    ZVBorderDecoration::shadow().paint(painter, box);
    painter.drawImage(box, image());
}
