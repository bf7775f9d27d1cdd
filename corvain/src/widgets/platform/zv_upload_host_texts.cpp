#include "widgets/platform/zv_upload_host_texts.h"

#include "core/io/local_event_bus.h"

#include "pkg_core/extensions/int_extension.h"
#include "pkg_core_vantle/utils/service_registry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QStringList>

#include <algorithm>

namespace {

// A wrapping label that asks for the width of its longest line: a plain wrapping label asks for far less, and a
// short sentence placed at that width breaks into a narrow column. Once placed, it asks for the height of its lines
// at the width it got, as its least height too: a form row centres its value and gives it only the height it asks
// for, never the height for its width, so a label that left this to height-for-width would lose its last lines.
class PlainLabel : public QLabel
{
public:
    [[nodiscard]] bool hasHeightForWidth() const override { return false; }

    [[nodiscard]] QSize sizeHint() const override
    {
        const QMargins margins = contentsMargins();
        const int width = std::max(QLabel::sizeHint().width(),
            fontMetrics().size(0, text()).width() + margins.left() + margins.right() + 2 * margin());
        return { width, linesHeight(width) };
    }

    [[nodiscard]] QSize minimumSizeHint() const override
    {
        const QSize least = QLabel::minimumSizeHint();
        return { least.width(), isPlaced() ? linesHeight(width()) : least.height() };
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        if (event->size().width() != event->oldSize().width())
            updateGeometry();
    }

private:
    [[nodiscard]] bool isPlaced() const { return testAttribute(Qt::WA_Resized); }
    // The height of the lines at the width the label has, at most the given one; before it is placed at that one.
    [[nodiscard]] int linesHeight(int atMost) const
    {
        return heightForWidth(isPlaced() ? std::min(width(), atMost) : atMost);
    }
};

} // namespace

namespace ZVUploadHostTexts {

QString sizeText(qint64 maximumContentLength, bool dutch)
{
    const QString size = IntExtension::formatBytes(maximumContentLength);
    return dutch ? QStringLiteral("Maximale bestandsgrootte is ") + size + QStringLiteral(" per bestand")
                 : QStringLiteral("Maximum upload size is ") + size + QStringLiteral(" per file");
}

QString filesLabel(qsizetype count, bool dutch)
{
    if (count == 1)
        return dutch ? QStringLiteral("Bestand") : QStringLiteral("File");
    return dutch ? QStringLiteral("Bestanden") : QStringLiteral("Files");
}

QString fileName(const TemporaryUploadResponse& file)
{
    const QString path = file.path();
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString importFailed(const QString& name, bool dutch)
{
    return dutch ? QStringLiteral("Importeren van ") + name + QStringLiteral(" is mislukt")
                 : QStringLiteral("Import of ") + name + QStringLiteral(" failed");
}

QString filesText(const QList<TemporaryUploadResponse>& files)
{
    if (files.isEmpty())
        return QStringLiteral("--");
    QStringList names;
    for (const TemporaryUploadResponse& file : files)
        names << fileName(file);
    return names.join(u'\n');
}

QLabel* plainLabel(const QString& objectName, Qt::Alignment alignment)
{
    auto* label = new PlainLabel;
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

void copyReport(const QString& report, bool dutch)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(report);
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->AlertEventHandling.FireAlert(dutch ? QStringLiteral("Gekopieerd") : QStringLiteral("Copied"));
}

} // namespace ZVUploadHostTexts
