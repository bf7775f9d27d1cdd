/*
 * Paints a drop zone and uploads the files dropped on it. The file-drop channel reports drags in
 * window coordinates; connectChannel() maps them to this widget and calls the matching handler,
 * which tests whether the point lies inside. A drop in persistent mode needs a target folder from
 * the folders store, then its paths are filtered, replace the waiting queue and are run by the
 * upload sequence. The hover flag links the handlers to paintEvent(), which draws the zone
 * brighter during a drag.
 */
#include "widgets/platform/zv_drag_drop_file_upload.h"

#include "core/flux/folders_store.h"
#include "core/io/local_event_bus.h"
#include "l10n/melvane_text.h"

#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/channels/message_channel_names.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_icons/widgets/zv_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The wait before each dropped file, in milliseconds.
constexpr int dropZoneDelayMs = 500;

} // namespace

ZVDragDropFileUploadDesktop::ZVDragDropFileUploadDesktop(ZVFileUploadConfig config, QWidget* parent)
    : QWidget(parent)
    , m_config(std::move(config))
    , m_sequence(new ZVFileUploadSequence(this, dropZoneDelayMs, true))
{
    setObjectName(QStringLiteral("dropZone"));
    // Without a configured width the zone takes the width its layout gives it; the height is fixed
    // in both cases.
    setSizePolicy(m_config.width ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(m_config.height));
    if (m_config.width)
        setFixedWidth(int(*m_config.width));
    findTarget();
    connectChannel();
}

ZVDragDropFileUploadDesktop::~ZVDragDropFileUploadDesktop()
{
    // QObject would break the connection only in its own destructor, after the members here are
    // gone. With no channel the handle is empty and this does nothing.
    disconnect(m_channel);
}

void ZVDragDropFileUploadDesktop::setConfig(const ZVFileUploadConfig& config)
{
    // Compared before m_config is overwritten; the store is searched again only when the folder
    // changes.
    const bool newFolder = config.folderId != m_config.folderId;
    m_config = config;
    if (newFolder)
        findTarget();
    update();
}

void ZVDragDropFileUploadDesktop::findTarget()
{
    // Emptied first, so that a missing store, folder id or folder leaves a target with an empty
    // record id, which _ON_Dropped() tests for.
    _target = DatabaseObject();
    auto* folders = ServiceRegistry::find<FoldersStore>();
    if (!folders || !m_config.folderId)
        return;
    if (const auto folder = folders->fetch(*m_config.folderId))
        _target = *folder;
    update();
}

void ZVDragDropFileUploadDesktop::connectChannel()
{
    // Without the channel the zone is still drawn but takes no drops.
    MessageChannel* channel = MessageChannels::channel(MessageChannelNames::fileDrop);
    if (!channel)
        return;
    m_channel = connect(
        channel, &MessageChannel::messageReceived, this, [this](const QString& method, const QVariantMap& arguments) {
            // The channel speaks in the coordinates of the window it watches.
            const QPointF inWindow(arguments.value(QStringLiteral("x")).toDouble(),
                arguments.value(QStringLiteral("y")).toDouble());
            // For a zone at (100, 50) in its window, the window point (120, 80) becomes (20, 30).
            // Points outside the zone come out negative or past its size, and the handlers sort
            // them out by rect().
            const QPointF position = mapFrom(window(), inWindow.toPoint());
            if (method == QLatin1String("entered"))
                _ON_DragEntered(position);
            else if (method == QLatin1String("exited"))
                _ON_DragExited();
            else if (method == QLatin1String("dropped"))
                _ON_Dropped(arguments.value(QStringLiteral("paths")).toStringList(), position);
        });
}

QString ZVDragDropFileUploadDesktop::text() const
{
    const bool dutch = MelvaneText::of(this).isDutch();
    if (m_config.allowMultiple)
        return dutch ? QStringLiteral("Sleep hier bestanden naar toe") : QStringLiteral("Drop files here");
    return dutch ? QStringLiteral("Sleep hier een bestand naar toe") : QStringLiteral("Drop file here");
}

void ZVDragDropFileUploadDesktop::_ON_DragEntered(const QPointF& position)
{
    // The channel reports for the whole window, so a zone must check that it is shown and that the
    // point is its own.
    if (m_config.disabled || !isVisible() || !rect().contains(position.toPoint()))
        return;
    m_isHovering = true;
    update();
}

void ZVDragDropFileUploadDesktop::_ON_DragExited()
{
    // No position is needed: the drag has left, so the highlight goes in any case.
    m_isHovering = false;
    update();
}

void ZVDragDropFileUploadDesktop::_ON_Dropped(const QStringList& items, const QPointF& position)
{
    // Cleared before the tests, since a drop ends the drag even when it lands elsewhere or the
    // zone is disabled.
    m_isHovering = false;
    update();
    if (m_config.disabled || !isVisible() || !rect().contains(position.toPoint()))
        return;
    // The folder may have come into the store since the last search, so it is looked up once more
    // before the drop is refused.
    if (m_config.uploadMode == UploadMode::persistent && _target.recordId().isEmpty())
        findTarget();
    if (m_config.uploadMode == UploadMode::persistent && _target.recordId().isEmpty()) {
        // Nothing to upload into: the files are refused before the batch starts.
        const bool dutch = MelvaneText::of(this).isDutch();
        if (auto* bus = ServiceRegistry::find<LocalEventBus>())
            bus->ErrorEventHandling.FireError(dutch ? QStringLiteral("Er is geen map om in te uploaden")
                                                    : QStringLiteral("There is no folder to upload into"));
        return;
    }
    QStringList paths;
    for (const QString& item : items)
        paths << ZVFileUploadSequence::localPath(item);
    paths = ZVFileUploadSequence::withExtensions(paths, m_config.allowedExtensions);
    // Nothing that may be taken: what was uploaded before stays.
    if (paths.isEmpty() && !m_config.allowedExtensions.isEmpty())
        return;
    // Applied after the filter, so the one file kept is the first that may be uploaded.
    if (!m_config.allowMultiple && !paths.isEmpty())
        paths = paths.mid(0, 1);
    // Unlike the browse button, a drop discards the files still waiting from an earlier batch.
    m_sequence->replace(paths);
    // Called only after the refusals above, so a refused drop does not announce a start that no
    // end would follow.
    if (m_config.onBrowseStart)
        m_config.onBrowseStart();
    // Lets the sequence ask shouldCancelUpload before each file; it does so only when that
    // callback is set.
    m_sequence->run(m_config, _target.recordId(), true);
}

QSize ZVDragDropFileUploadDesktop::sizeHint() const
{
    // 320 is only the preferred width when none is configured.
    return QSize(int(m_config.width.value_or(320)), int(m_config.height));
}

void ZVDragDropFileUploadDesktop::paintEvent(QPaintEvent*)
{
    if (m_config.disabled)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor blue(0xFF2196F3);
    if (m_isHovering)
        blue.setAlphaF(0.9f);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 5, 5);
    painter.fillPath(box, blue);
    QColor foreground = Qt::white;
    if (!m_isHovering)
        foreground.setAlphaF(0.4f);
    const QImage icon = ZVIcon::render(ZVIcons::cloudUpload, foreground, m_config.iconSize);
    const QFontMetrics metrics(font());
    // The image size is in device pixels: 96 at a ratio of 2 is 48 in widget units.
    const double iconHeight = icon.height() / icon.devicePixelRatio();
    const double total = iconHeight + metrics.height();
    // Centres icon and text as one block. At height 100 with a 48 icon and a 16 text line, total
    // is 64, the icon starts at 18 and the text at 66. If the block is taller than the zone it
    // starts at 0.
    const double top = std::max(0.0, (height() - total) / 2);
    painter.drawImage(QPointF((width() - icon.width() / icon.devicePixelRatio()) / 2, top), icon);
    painter.setPen(foreground);
    painter.drawText(QRectF(0, top + iconHeight, width(), metrics.height()), Qt::AlignCenter, text());
}

ZVDragDropFileUpload::ZVDragDropFileUpload(ZVFileUploadConfig config, QWidget* parent)
    : QWidget(parent)
    , m_desktop(new ZVDragDropFileUploadDesktop(std::move(config), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_desktop);
}

void ZVDragDropFileUpload::setConfig(const ZVFileUploadConfig& config)
{
    m_desktop->setConfig(config);
}
