/*
 * Paints a logo and a desktop background for customers whose records name a File record without
 * contents, and registers the PNGs as those contents. The colours come from a hash of the
 * customer's name, the shapes are fixed. The files lie in a temporary directory held by the server
 * and made when the first picture is needed. The records have to be loaded before
 * generateCustomerImages() runs, and files registered earlier are left alone.
 */
#include "testserver/test_server.h"

#include <QCryptographicHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// A colour of the customer's own, the same at every start.
QColor customerColour(const QString& customerName, int shift)
{
    // The first hash byte is spread over the colour circle: 200 gives hue 281, and with a shift of
    // 150 it wraps to 431 % 360 = 71. The cast to quint8 keeps bytes from 128 up from turning
    // negative where char is signed.
    const QByteArray hash = QCryptographicHash::hash(customerName.toUtf8(), QCryptographicHash::Sha1);
    return QColor::fromHsv((quint8(hash.at(0)) * 360 / 256 + shift) % 360, 170, 190);
}

// A word mark without text (the server may run without fonts): an emblem and three bars, 84 high.
QImage drawLogo(const QString& customerName)
{
    QImage image(320, 84, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the ground is cleared before the shapes are drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor main = customerColour(customerName, 0);
    const QColor accent = customerColour(customerName, 150);
    painter.setPen(Qt::NoPen);
    painter.setBrush(main);
    painter.drawRoundedRect(QRectF(4, 4, 76, 76), 18, 18);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(22, 22, 40, 40));
    painter.setBrush(accent);
    painter.drawEllipse(QRectF(32, 32, 20, 20));
    painter.setBrush(main.darker(130));
    painter.drawRoundedRect(QRectF(96, 14, 210, 16), 8, 8);
    painter.setBrush(accent);
    painter.drawRoundedRect(QRectF(96, 38, 150, 12), 6, 6);
    painter.setBrush(main.lighter(130));
    painter.drawRoundedRect(QRectF(96, 58, 180, 12), 6, 6);
    return image;
}

// A soft picture for the desktop: a gradient with a few translucent circles.
QImage drawBackground(const QString& customerName)
{
    QImage image(960, 540, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor main = customerColour(customerName, 0);
    QLinearGradient gradient(0, 0, image.width(), image.height());
    gradient.setColorAt(0, main.lighter(170));
    gradient.setColorAt(1, customerColour(customerName, 150).lighter(150));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    const QList<std::tuple<double, double, double>> circles { { 180, 140, 220 }, { 700, 380, 300 }, { 520, 90, 120 },
        { 860, 120, 90 }, { 260, 440, 140 } };
    for (qsizetype i = 0; i < circles.size(); ++i) {
        const auto& [x, y, r] = circles[i];
        // The five circles are 40 degrees of hue apart, from 0 to 160, starting at the customer's
        // main colour.
        QColor colour = customerColour(customerName, int(i) * 40);
        colour.setAlpha(70);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(x, y), r, r);
    }
    return image;
}

} // namespace

void TestServer::generateCustomerImages()
{
    const QList<std::pair<QString, QImage (*)(const QString&)>> kinds {
        { QStringLiteral("customer_logo"), &drawLogo },
        { QStringLiteral("customer_background"), &drawBackground },
    };
    for (const JsonObjectV2& customer : m_records->records(QStringLiteral("Customer"))) {
        for (const auto& [key, draw] : kinds) {
            const QString fileId = customer.getString(key);
            const auto file = m_records->record(fileId);
            // Skips ids without a record, records that are not files, and files that already have
            // contents; m_recordFiles is searched by the id without its '#'.
            if (!file || file->getString(QStringLiteral("@class")) != QLatin1String("File")
                || m_recordFiles.contains(QString(fileId).remove(QLatin1Char('#'))))
                continue;
            if (!m_generatedImages) {
                m_generatedImages = std::make_unique<QTemporaryDir>();
                // Without a usable directory no picture can be saved, so the whole run ends here.
                if (!m_generatedImages->isValid())
                    return;
            }
            // An id such as "#12:3" becomes "12_3.png", since Windows allows no colon in file
            // names.
            const QString path = m_generatedImages->filePath(
                QString(fileId).remove(QLatin1Char('#')).replace(QLatin1Char(':'), QLatin1Char('_'))
                + QStringLiteral(".png"));
            // A picture that could not be saved is not registered, so no record points to a
            // missing file.
            if (draw(customer.getString(QStringLiteral("name"))).save(path, "PNG"))
                addRecordFile(fileId, path);
        }
    }
}
