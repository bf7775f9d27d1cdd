#include "widgets/platform/zv_upload_host_texts.h"

#include "core/io/local_event_bus.h"

#include "pkg_core/extensions/int_extension.h"
#include "pkg_core_vantle/utils/service_registry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QStringList>

namespace {

// A wrapping label that asks for the width of its longest line: a plain wrapping label asks for far less, and a
// short sentence placed at that width breaks into a narrow column.
class PlainLabel : public QLabel
{
public:
    [[nodiscard]] QSize sizeHint() const override
    {
        const QSize wrapped = QLabel::sizeHint();
        const QMargins margins = contentsMargins();
        const int width = fontMetrics().size(0, text()).width() + margins.left() + margins.right() + 2 * margin();
        if (width <= wrapped.width())
            return wrapped;
        return { width, heightForWidth(width) };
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

QString filesText(const QList<TemporaryUploadResponse>& files)
{
    if (files.isEmpty())
        return QStringLiteral("--");
    QStringList names;
    for (const TemporaryUploadResponse& file : files) {
        const QString path = file.path();
        names << path.mid(path.lastIndexOf(u'/') + 1);
    }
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

QLabel* reportLabel(const QString& objectName)
{
    QLabel* label = plainLabel(objectName);
    QFont mono = label->font();
    mono.setFamily(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    label->setFont(mono);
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
