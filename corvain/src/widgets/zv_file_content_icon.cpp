/*
 * Offers a button for a file's content if the file's type has a mapping. The first show schedules
 * _update(), which reads the record and asks the server whether the content exists; the answer
 * sets the state from which rebuild() makes the button. A press runs the owner's callback, and
 * while its future is unfinished setBusy() lays a ring over the button and further presses do
 * nothing.
 */
#include "widgets/zv_file_content_icon.h"

#include "core/flux/record_store.h"
#include "core/flux/session_ids.h"
#include "core/util/file_types.h"
#include "l10n/melvane_text.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_widgets/animations/zv_circular_progress_indicator.h"
#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTimer>

ZVFileContentIcon::ZVFileContentIcon(QString fileId, Press onPressed, QWidget* parent)
    : QWidget(parent)
    , m_fileId(std::move(fileId))
    , m_onPressed(std::move(onPressed))
{
    setObjectName(QStringLiteral("fileContentIcon"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setFixedWidth(24);
    setMinimumHeight(24);
}

void ZVFileContentIcon::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget can be shown many times; the server is asked on the first one only.
    if (m_started)
        return;
    m_started = true;
    // Runs from the event loop after the show event is done, and not at all if the icon is gone by
    // then.
    QTimer::singleShot(0, this, &ZVFileContentIcon::_update);
}

void ZVFileContentIcon::mousePressEvent(QMouseEvent* event)
{
    // With a button, enabled or not, a press that reaches this widget ends here. Without one
    // QWidget ignores it, so it goes on to the parent; release and double click follow the same
    // rule.
    if (m_button)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void ZVFileContentIcon::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_button)
        event->accept();
    else
        QWidget::mouseReleaseEvent(event);
}

void ZVFileContentIcon::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_button)
        event->accept();
    else
        QWidget::mouseDoubleClickEvent(event);
}

void ZVFileContentIcon::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The ring is not in the layout, so it has to be moved by hand.
    placeRing();
}

QString ZVFileContentIcon::tooltipText() const
{
    const bool dutch = MelvaneText::of(this).isDutch();
    // Busy goes first, since m_exists stays true while the content is being opened.
    if (m_busy)
        return dutch ? QStringLiteral("Inhoud wordt geopend…") : QStringLiteral("Opening file content…");
    if (m_exists)
        return dutch ? QStringLiteral("Inhoud weergeven") : QStringLiteral("Display file content");
    return dutch ? QStringLiteral("Inhoud niet beschikbaar") : QStringLiteral("File content not available");
}

void ZVFileContentIcon::_update()
{
    auto* records = ServiceRegistry::find<RecordStore>();
    const std::optional<DatabaseObject> record = records ? records->fetch(m_fileId) : std::nullopt;
    if (!record)
        return;
    const QString name = record->getString(QStringLiteral("name")).toLower();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "Report.final.PDF" gives ".pdf", and a name without a dot gives an empty extension. Only
    // this copy is in lower case; the request below sends the name as it is stored.
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    FilePersisterExistsParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.folder(record->getString(QStringLiteral("folder")));
    parameters.name(record->getString(QStringLiteral("name")));
    parameters.version(QString::number(record->version()));
    parameters.withPhysicalFile(true);
    parameters.withVersion(true);
    // Copied now, so the answer is shown with the record's state at the time of the request.
    const bool active = record->isActive();
    guarded(this, Melvane::_singleton().FilePersister().Exists(parameters))
        .then([this, active, extension](QFuture<FilePersisterExistsResult> done) {
            bool exists = false;
            try {
                // result() throws when the request failed; exists then stays false and the icon is
                // still built.
                exists = done.result().json().getBoolean(QStringLiteral("exists"));
            } catch (...) {
                // Not reported: the icon shows that the content is not available.
            }
            m_isActive = active;
            m_exists = exists;
            m_mappedType = ZVFilesWithPreview::getMappedType(extension);
            rebuild();
        });
}

void ZVFileContentIcon::rebuild()
{
    delete m_button;
    m_button = nullptr;
    // A type without a mapping gets no button at all, while a mapped type whose content is missing
    // gets a disabled one.
    if (m_mappedType.isEmpty())
        return;
    ZVIconButtonOptions options;
    options.width = 24;
    options.disabled = !m_exists;
    options.tooltip = [this] { return tooltipText(); };
    if (!m_isActive)
        options.color = QColor(0xFFDCDCDC);
    m_button = new ZVIconButton(
        ZVIcons::fileContent, [this] { press(); }, options, this);
    m_button->setObjectName(QStringLiteral("fileContentButton"));
    layout()->addWidget(m_button);
}

void ZVFileContentIcon::press()
{
    if (m_busy || !m_onPressed)
        return;
    const QFuture<void> work = m_onPressed();
    // Work that is already done shows no ring, which would only flicker.
    if (work.isFinished())
        return;
    setBusy(true);
    auto* watcher = new QFutureWatcher<void>(this);
    // Connected before setFuture(), so that work ending in between is not missed. The watcher is
    // deleted later because this runs inside its own signal.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        setBusy(false);
    });
    watcher->setFuture(work);
}

void ZVFileContentIcon::setBusy(bool busy)
{
    m_busy = busy;
    delete m_ring;
    if (!m_button)
        return;
    // The button stays where it is and keeps the keys; its icon gives way to the ring while the work goes on.
    const std::optional<QColor> idle = m_isActive ? std::nullopt : std::optional<QColor>(QColor(0xFFDCDCDC));
    m_button->setColor(busy ? std::optional<QColor>(QColor(Qt::transparent)) : idle);
    m_button->refresh();
    m_button->setCursor(busy ? Qt::BusyCursor : Qt::PointingHandCursor);
    if (!busy)
        return;
    m_ring = new ZVCircularProgressIndicator(QColor(0xFF4CAF50), std::nullopt, 18, 2, this);
    m_ring->setObjectName(QStringLiteral("fileContentBusy"));
    // The ring lies over the button, so the mouse has to pass through it.
    m_ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeRing();
    m_ring->show();
    m_ring->raise();
}

void ZVFileContentIcon::placeRing()
{
    if (!m_ring || !m_button)
        return;
    const QSize size = m_ring->sizeHint();
    QRect area(QPoint(0, 0), size);
    // Ring and button share this widget as parent, so the button's geometry can be used without
    // mapping.
    area.moveCenter(m_button->geometry().center());
    m_ring->setGeometry(area);
}
