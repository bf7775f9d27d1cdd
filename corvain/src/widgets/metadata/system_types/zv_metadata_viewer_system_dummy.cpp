/*
 * Draws a crossed-out box where a field has nothing to show, with a tooltip that gives the reason
 * in Dutch or English. The shared base class does the drawing and composes the message, and both
 * follow its hidden() state. Two thin subclasses add a registered tag each and start the drawing
 * from their own constructors.
 */
#include "widgets/metadata/system_types/zv_metadata_viewer_system_dummy.h"

#include "l10n/melvane_text.h"
#include "widgets/metadata/metadata_components.h"

#include "pkg_widgets/display/zv_tooltip.h"

#include <QPainter>

namespace {

const bool registeredSystemDummy = MetadataComponents::registerTag(QStringLiteral("zv-metadata-viewer-system-dummy"),
    [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVMetadataViewerSystemDummy::fromMap(key, parameters);
    });
const bool registeredFileDrop = MetadataComponents::registerTag(QStringLiteral("zv-metadata-viewer-file-drop"),
    [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVMetadataViewerFileDrop::fromMap(key, parameters);
    });

// A rectangle outline with both diagonals, 21 high unless its row decides otherwise.
class CrossedBox : public QWidget
{
public:
    explicit CrossedBox(QColor color)
        : m_color(color)
    {
        setObjectName(QStringLiteral("placeholder"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    [[nodiscard]] QSize sizeHint() const override { return { 42, 21 }; }
    [[nodiscard]] QSize minimumSizeHint() const override { return { 8, 8 }; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(m_color, 1));
        // A line one pixel wide is centred on its coordinates, so the box is moved in by half a
        // pixel to keep the outline inside the widget. At 42 by 21 it runs from 0.5 to 41.5 across
        // and from 0.5 to 20.5 down; without this the right and bottom edges would be cut off.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRect(box);
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.bottomLeft(), box.topRight());
    }

private:
    QColor m_color;
};

} // namespace

const QColor ZVMetadataSystemPlaceholderViewer::color = QColor(0xFFDCDCDC);
const QColor ZVMetadataSystemPlaceholderViewer::hiddenColor = QColor(0xFFEAEAEA);

// Nothing is drawn here: the subclasses call redraw() at the end of their own construction, so a
// new subclass has to do the same to show its box.
ZVMetadataSystemPlaceholderViewer::ZVMetadataSystemPlaceholderViewer(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{ }

QString ZVMetadataSystemPlaceholderViewer::message() const
{
    // The name is put between quotes that open in the first part and close in the second, so both
    // endings have to begin with the closing quote.
    const QString name = fieldName();
    if (MelvaneText::of(this).isDutch()) {
        return QStringLiteral("Metadata-definitie '") + name
            + (hidden() ? QStringLiteral("' is niet zichtbaar aan dit record")
                        : QStringLiteral("' is niet gekoppeld aan dit record"));
    }
    return QStringLiteral("Metadata-definition '") + name
        + (hidden() ? QStringLiteral("' is not visible on this record")
                    : QStringLiteral("' is not connected on this record"));
}

QWidget* ZVMetadataSystemPlaceholderViewer::_renderForViewtype()
{
    auto* box = new CrossedBox(hidden() ? hiddenColor : color);
    // The text is composed when the tooltip asks for it, not when the box is made, so it follows
    // the language and the hidden state of that moment. The colour of the box, in contrast, is
    // fixed until the next redraw.
    ZVTooltip::install(box, [this] { return message(); });
    return box;
}

ZVMetadataViewerSystemDummy::ZVMetadataViewerSystemDummy(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataSystemPlaceholderViewer(key, parameters, parent)
{
    redraw();
}

ZVMetadataViewerSystemDummy* ZVMetadataViewerSystemDummy::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerSystemDummy(key, parameters);
}

ZVMetadataViewerFileDrop::ZVMetadataViewerFileDrop(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataSystemPlaceholderViewer(key, parameters, parent)
{
    redraw();
}

ZVMetadataViewerFileDrop* ZVMetadataViewerFileDrop::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerFileDrop(key, parameters);
}
