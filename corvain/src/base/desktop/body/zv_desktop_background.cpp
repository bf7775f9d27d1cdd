#include "base/desktop/body/zv_desktop_background.h"

#include <QPainter>

ZVDesktopBackground::ZVDesktopBackground(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("desktopBackground"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QWidget* ZVDesktopBackground::create(const QString& key, const std::optional<JsonObjectV2>&)
{
    auto* background = new ZVDesktopBackground;
    if (!key.isEmpty())
        background->setObjectName(key);
    return background;
}

const QList<ZVDesktopBackgroundInfo>& ZVDesktopBackground::rows()
{
    static const QList<ZVDesktopBackgroundInfo> bands {
        { true, 0, { QColor(0xFFFBD9D6), QColor(0xFFCCF1FF), QColor(0xFFFBD9D6), QColor(0xFFCCF1FF) } },
        { true, 0, { QColor(0xFFFBD9D6), QColor(0xFFBEDCF9), QColor(0xFFBEDCF9), QColor(0xFFCCF1FF) } },
        { true, 0, { QColor(0xFFFBD9D6), QColor(0xFFCCF1FF), QColor(0xFFFBD9D6), QColor(0xFFCCF1FF) } },
        { false, 42, { QColor(0xFFED2E1C), QColor(0xFF00ADF0), QColor(0xFF005CB2), QColor(0xFF00ADF0) } },
    };
    return bands;
}

QList<QList<QRectF>> ZVDesktopBackground::cells(const QSizeF& size)
{
    double fixed = 0;
    int flexible = 0;
    for (const ZVDesktopBackgroundInfo& row : rows()) {
        if (row.flexible)
            ++flexible;
        else
            fixed += row.height;
    }
    const double share = flexible > 0 ? qMax(0.0, size.height() - fixed) / flexible : 0;
    QList<QList<QRectF>> result;
    double top = 0;
    for (const ZVDesktopBackgroundInfo& row : rows()) {
        const double height = row.flexible ? share : row.height;
        QList<QRectF> cellsOfRow;
        const double width = row.colors.isEmpty() ? 0 : size.width() / double(row.colors.size());
        for (qsizetype i = 0; i < row.colors.size(); ++i)
            cellsOfRow << QRectF(double(i) * width, top, width, height);
        result << cellsOfRow;
        top += height;
    }
    return result;
}

void ZVDesktopBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QList<QList<QRectF>> all = cells(QSizeF(size()));
    for (qsizetype r = 0; r < all.size(); ++r) {
        for (qsizetype c = 0; c < all[r].size(); ++c)
            painter.fillRect(all[r][c].adjusted(0, 0, 1, 1), rows()[r].colors[c]);
    }
}
