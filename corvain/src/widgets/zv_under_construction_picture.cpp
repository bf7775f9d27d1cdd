/*
 * Shows a picture scaled to the label at each resize, or a line of text when the picture cannot be
 * loaded.
 */
#include "widgets/zv_under_construction_picture.h"

#include <QResizeEvent>

ZVUnderConstructionPicture::ZVUnderConstructionPicture(QWidget* parent)
    : QLabel(parent)
    , m_picture(QString::fromLatin1(resource))
{
    setObjectName(QStringLiteral("underConstruction"));
    setAlignment(Qt::AlignCenter);
    setMinimumSize(120, 80);
    // Ignored keeps the pixmap's own size from driving the layout.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    if (m_picture.isNull()) {
        setTextFormat(Qt::PlainText);
        setText(QStringLiteral("Under construction"));
    }
    fit();
}

void ZVUnderConstructionPicture::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fit();
}

void ZVUnderConstructionPicture::fit()
{
    if (m_picture.isNull())
        return;
    // Shrinks but does not enlarge: 400 x 300 in 200 x 200 becomes 200 x 150.
    const QSize room = size().boundedTo(m_picture.size());
    if (room.isEmpty())
        return;
    setPixmap(m_picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
