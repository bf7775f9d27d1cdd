/*
 * Loads the list of stored versions of a record and moves through it, one version at a time or to
 * either end. _update() asks for the count and then the identifiers; until both are in,
 * _historyIds is empty and _history() does nothing. Each button ends in _history(), which moves
 * _historyIndex at once and loads the version afterwards, from the history for an index above 0
 * and through the record store for index 0. A loaded version replaces _entity and sets
 * m_shownIndex, then goes to the host's callback and ends with stepFinished(); a failed one puts
 * _historyIndex back to m_shownIndex. Answers overtaken by a newer step are dropped.
 */
#include "widgets/history/zv_history_navigator.h"

#include "application/application_launcher_service.h"
#include "core/flux/record_store.h"
#include "core/flux/session_ids.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "l10n/melvane_text.h"
#include "widgets/history/json_patch_diff.h"
#include "widgets/zv_file_content_icon.h"
#include "widgets/zv_flipped_horizontal.h"

#include "pkg_core/exceptions/message_exception.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/history_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QUuid>

Q_LOGGING_CATEGORY(lcZVHistoryNavigator, "ZVHistoryNavigator")

namespace {

// A copy without the keys that begin with "@" or "_": what the history report compares.
JsonObjectV2 comparable(const JsonObjectV2& record)
{
    // Keys are removed from a clone because the caller still needs the full record: "name" stays
    // in the result, while "@version" is left out and so cannot show up as a difference.
    JsonObjectV2 copy = record.clone();
    copy.removeWhere([](const QString& key, const JsonValue&) {
        return key.startsWith(u'@') || key.startsWith(u'_');
    });
    return copy;
}

} // namespace

ZVHistoryNavigator::ZVHistoryNavigator(Parameters parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(std::move(parameters))
{
    setObjectName(QStringLiteral("historyNavigator"));
    _entity = m_parameters.record.clone();
    _previousEntity.put(QStringLiteral("active"), 1);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_bar = new QWidget(this);
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_oldest = new ZVIconButton(ZVIcons::fastRewind, [this] { _ON_OldestClick(); });
    m_oldest->setObjectName(QStringLiteral("historyOldest"));
    m_older = new ZVIconButton(ZVIcons::play, [this] { _ON_OlderClick(); });
    m_older->setObjectName(QStringLiteral("historyOlder"));
    // Both single steps use the same play icon; the older one is mirrored so that it points the
    // other way.
    auto* olderFlipped = new ZVFlippedHorizontal(m_older);
    m_newer = new ZVIconButton(ZVIcons::play, [this] { _ON_NewerClick(); });
    m_newer->setObjectName(QStringLiteral("historyNewer"));
    m_newest = new ZVIconButton(ZVIcons::fastForward, [this] { _ON_NewestClick(); });
    m_newest->setObjectName(QStringLiteral("historyNewest"));
    m_versionCaption = new QLabel;
    m_versionCaption->setTextFormat(Qt::PlainText);
    m_version = new QLabel;
    m_version->setObjectName(QStringLiteral("historyVersion"));
    m_version->setTextFormat(Qt::PlainText);
    m_content = new ZVFileContentIcon(_entity.recordId(), [this] { return _ON_FileContentClick(); });
    m_content->setObjectName(QStringLiteral("historyContent"));
    row->addWidget(m_oldest);
    row->addWidget(olderFlipped);
    row->addSpacing(6);
    row->addWidget(m_versionCaption);
    row->addWidget(m_version);
    row->addSpacing(6);
    row->addWidget(m_newer);
    row->addWidget(m_newest);
    row->addWidget(m_content);
    outer->addWidget(m_bar);
    // The count is still 0 here, so this hides the bar until _update() has brought in a history.
    refresh();
    _update();
}

// The two requests run one after the other, and the second is sent only when the first succeeded.
// Their parameters are filled from _entity beforehand and captured by value.
void ZVHistoryNavigator::_update()
{
    HistoryPersisterGetCountParameters count;
    count.customer(_entity.getString(QStringLiteral("customer")));
    count.id(_entity.recordId());
    count.klass(_entity.getString(QStringLiteral("@class")));
    HistoryPersisterGetHistoryIdsParameters ids;
    ids.customer(_entity.getString(QStringLiteral("customer")));
    ids.id(_entity.recordId());
    ids.klass(_entity.getString(QStringLiteral("@class")));
    // Shared by both requests. A count of 0 hides the bar, and historyLoaded() is emitted here
    // too, so a listener hears of the end of loading in either case.
    const auto failed = [this](std::exception_ptr error) {
        qCWarning(lcZVHistoryNavigator) << "the history of the record could not be read";
        static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(error));
        _historyCount = 0;
        refresh();
        emit historyLoaded();
    };
    guarded(this, Melvane::_singleton().HistoryPersister().GetCount(count))
        .then([this, ids, failed](QFuture<HistoryPersisterGetCountResult> counted) {
            qint64 total = 0;
            try {
                // result() throws again what the request failed with, which is why it is read
                // inside the try.
                total = counted.result().count();
            } catch (...) {
                failed(std::current_exception());
                return;
            }
            qCDebug(lcZVHistoryNavigator) << "count" << total;
            guarded(this, Melvane::_singleton().HistoryPersister().GetHistoryIds(ids))
                .then([this, total, failed](QFuture<HistoryPersisterGetHistoryIdsResult> listed) {
                    QStringList found;
                    try {
                        found = listed.result().ids();
                    } catch (...) {
                        failed(std::current_exception());
                        return;
                    }
                    // The record's own identifier goes in front, so index 0 is the current record
                    // and the stored versions start at 1: two found identifiers a and b give the
                    // list record, a, b. _entity is still the record passed to the constructor,
                    // since no step can run while _historyIds is empty.
                    QStringList list { _entity.recordId() };
                    list << found;
                    qCDebug(lcZVHistoryNavigator) << "ids" << list;
                    _historyIds = list;
                    // The list holds at least the record itself, so the upper bound is never below
                    // 0.
                    _historyIndex = std::min<qsizetype>(_historyIndex, list.size() - 1);
                    m_shownIndex = _historyIndex;
                    // Set together with the identifiers and not when the count arrives, so the bar
                    // does not appear before there is something to step through.
                    _historyCount = total;
                    refresh();
                    emit historyLoaded();
                });
        });
}

QString ZVHistoryNavigator::versionText() const
{
    const bool dutch = MelvaneText::of(this).isDutch();
    // Index 0 has no time of its own and gets a word instead: version 7 reads ":  v7, Current"
    // there, and an older version shows its timestamp in that place.
    const QString when
        = _historyIndex == 0 ? (dutch ? QStringLiteral("Huidig") : QStringLiteral("Current")) : _timestamp;
    return QStringLiteral(":  v") + QString::number(_entity.version()) + QStringLiteral(", ") + when;
}

void ZVHistoryNavigator::refresh()
{
    m_bar->setVisible(_historyCount > 0);
    m_versionCaption->setText(MelvaneText::of(this).isDutch() ? QStringLiteral("Versie") : QStringLiteral("Version"));
    m_version->setText(versionText());
    // The first page is the oldest version, at the end of the list: with six identifiers it is
    // reached at index 5. The last page is index 0.
    m_oldest->setDisabledState(isAtFirstPage());
    m_older->setDisabledState(isAtFirstPage());
    m_newer->setDisabledState(isAtLastPage());
    m_newest->setDisabledState(_historyIndex == 0);
}

void ZVHistoryNavigator::changeEvent(QEvent* event)
{
    // The version line is read in the language of the moment it is set: a change of language sets it again.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

void ZVHistoryNavigator::_ON_OldestClick()
{
    // The step may overshoot, as _history() clamps it: with a count of 5, six identifiers and
    // index 2, the sum 7 becomes 5.
    _history(_historyCount);
}

void ZVHistoryNavigator::_ON_OlderClick()
{
    _history(1);
}

void ZVHistoryNavigator::_ON_NewerClick()
{
    _history(-1);
}

void ZVHistoryNavigator::_ON_NewestClick()
{
    // The mirror of the oldest step: from index 2 with a count of 5, -3 is clamped to 0.
    _history(-_historyCount);
}

void ZVHistoryNavigator::_history(qint64 step)
{
    // Empty until _update() has succeeded; the clamp below needs an upper bound of at least 0.
    if (_historyIds.isEmpty())
        return;
    _historyIndex = std::clamp<qsizetype>(_historyIndex + step, 0, _historyIds.size() - 1);
    qCDebug(lcZVHistoryNavigator) << "index" << _historyIndex;
    // The buttons follow the target index before the version is loaded, so a quick second click
    // counts on from the target and not from the version still shown.
    refresh();
    const int generation = ++m_stepGeneration;
    ++m_pendingSteps;
    // Has to run once for each step, whatever its outcome, or isLoading() would stay true. The
    // result tells whether this step is still the latest: after two quick clicks the answer to the
    // first lowers m_pendingSteps from 2 to 1 and returns false, because the generation has moved
    // on.
    const auto finished = [this, generation] {
        --m_pendingSteps;
        return generation == m_stepGeneration;
    };
    if (_historyIndex != 0) {
        HistoryPersisterGetHistoryByIdParameters parameters;
        parameters.customer(_entity.getString(QStringLiteral("customer")));
        parameters.history(_historyIds.at(_historyIndex));
        guarded(this, Melvane::_singleton().HistoryPersister().GetHistoryById(parameters))
            .then([this, finished](QFuture<HistoryPersisterGetHistoryByIdResult> loaded) {
                // An overtaken answer, good or bad, changes nothing on screen and emits no signal;
                // the newer step will do so.
                if (!finished())
                    return;
                try {
                    const HistoryPersisterGetHistoryByIdResult answer = loaded.result();
                    applyHistorical(answer.object(), answer.timestamp());
                } catch (...) {
                    reportStepFailure(std::current_exception());
                }
            });
        return;
    }
    auto* records = ServiceRegistry::find<RecordStore>();
    if (!records) {
        // Called for the pending count alone. The result can be ignored, since no other step can
        // have started since the generation was taken.
        finished();
        reportStepFailure(std::make_exception_ptr(MessageException(QStringLiteral("No record store"))));
        return;
    }
    const QString id = _historyIds.constFirst();
    // The fetch itself returns no record; it is read from the store once the fetch is done.
    guarded(this, records->actions.fetch.call(id)).then([this, finished, id](QFuture<void> done) {
        if (!finished())
            return;
        // Looked up again because the answer comes later; the pointer found before the request is
        // not carried over.
        auto* store = ServiceRegistry::find<RecordStore>();
        std::optional<DatabaseObject> current;
        try {
            // The future has already finished, so this does not block; it throws again the
            // exception of a failed fetch.
            done.waitForFinished();
            current = store ? store->fetch(id) : std::nullopt;
        } catch (...) {
            reportStepFailure(std::current_exception());
            return;
        }
        if (!current) {
            reportStepFailure(std::make_exception_ptr(MessageException(QStringLiteral("No record ") + id)));
            return;
        }
        // Must come before _entity is replaced, as it keeps the version that was on screen until
        // now.
        _previousEntity = comparable(JsonObjectV2(JsonValue(_entity.toMap())));
        _entity = current->clone();
        _timestamp.clear();
        // The current record is passed to the host with an empty report; no differences are
        // computed on this path.
        _historyReport.clear();
        m_shownIndex = 0;
        refresh();
        if (m_parameters.onHistoryInfo)
            m_parameters.onHistoryInfo(_entity, _historyReport);
        emit stepFinished();
    });
}

void ZVHistoryNavigator::applyHistorical(const JsonObjectV2& object, const QString& timestamp)
{
    // Taken from _entity before it is overwritten below. The report runs from the version on
    // screen to the new one, whichever is older: stepping back from a version where a field is 3
    // to one where it is 2 reports a change from 3 to 2.
    _previousEntity = comparable(JsonObjectV2(JsonValue(_entity.toMap())));
    _historyReport = _diff(_previousEntity, comparable(object));
    _entity = DatabaseObject::fromMap(object.clone());
    _timestamp = timestamp;
    m_shownIndex = _historyIndex;
    qCDebug(lcZVHistoryNavigator).noquote()
        << "shown" << _entity.recordId() << "v" << _entity.version() << _timestamp << "changes" << _historyReport.size();
    refresh();
    // The callback is optional, and calling an empty std::function would throw. It runs once all
    // fields describe the new version, so the host can read the accessors from within it.
    if (m_parameters.onHistoryInfo)
        m_parameters.onHistoryInfo(_entity, _historyReport);
    emit stepFinished();
}

// A version that fails to load has not touched _entity, _timestamp or the report, so putting the
// index back is enough to match them again.
void ZVHistoryNavigator::reportStepFailure(std::exception_ptr error)
{
    qCWarning(lcZVHistoryNavigator) << "a version of the record could not be loaded";
    // Back to the version that is still shown; the user learns why the step did not happen.
    _historyIndex = m_shownIndex;
    refresh();
    const bool dutch = MelvaneText::of(this).isDutch();
    ZVFailureReport::tellWithin(dutch ? QStringLiteral("Deze versie van het record kon niet worden geladen")
                                      : QStringLiteral("This version of the record could not be loaded"),
        error, dutch);
    emit stepFinished();
}

QList<JsonObjectV2> ZVHistoryNavigator::_diff(const JsonObjectV2& previous, const JsonObjectV2& current)
{
    return JsonPatchDiff::diff(JsonValue(previous), JsonValue(current));
}

// All that the answer needs is read from _entity now and captured by value, without this, so a
// step made while the request is under way does not change which version is opened.
QFuture<void> ZVHistoryNavigator::_ON_FileContentClick()
{
    const bool historical = _historyIndex != 0 && _historyCount > 1;
    const QString version = QString::number(_entity.version());
    // The current record is passed as its bare identifier. A historical version is passed as JSON
    // text that holds the identifier and the version number, because the identifier alone would
    // not tell which version is meant.
    QString payload = _entity.recordId();
    if (historical) {
        JsonObjectV2 reference;
        reference.put(QStringLiteral("active"), 1);
        reference.put(QStringLiteral("@rid"), _entity.recordId());
        reference.put(QStringLiteral("@version"), _entity.version());
        payload = reference.toString();
    }
    const QString name = _entity.getString(QStringLiteral("name"), QStringLiteral("--"));
    FilePersisterExistsParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.folder(_entity.parent().value_or(QString()));
    parameters.name(name);
    // The version is left empty for the current record, and withVersion below follows the same
    // condition, so the two must be changed together.
    parameters.version(historical ? version : QString());
    parameters.withPhysicalFile(true);
    parameters.withVersion(historical);
    const bool dutch = MelvaneText::of(this).isDutch();
    const QString tag = m_parameters.contentViewerTag;
    return guarded(this, Melvane::_singleton().FilePersister().Exists(parameters))
        .then([payload, name, version, dutch, tag](QFuture<FilePersisterExistsResult> answered) {
            LocalEventBus* bus = ServiceRegistry::find<LocalEventBus>();
            bool exists = false;
            try {
                exists = answered.result().exists();
            } catch (...) {
                // The exception ends here with a message to the user, so the future returned to
                // the button finishes normally and not with an error.
                if (bus)
                    bus->ErrorEventHandling.FireError(dutch
                            ? QStringLiteral("Fysiek bestand '") + name + QStringLiteral("' bestaat niet")
                            : QStringLiteral("Physical file '") + name + QStringLiteral("' does not exist"));
                return;
            }
            if (!exists) {
                QString message;
                if (name.isEmpty())
                    message = dutch ? QStringLiteral("Versie ") + version + QStringLiteral(" van fysiek bestand bestaat niet")
                                    : QStringLiteral("Version ") + version + QStringLiteral(" of physical file does not exist");
                else
                    message = dutch ? QStringLiteral("Versie ") + version + QStringLiteral(" van bestand '") + name
                            + QStringLiteral("' bestaat niet")
                                    : QStringLiteral("Version ") + version + QStringLiteral(" of physical file '") + name
                            + QStringLiteral("' does not exist");
                if (bus)
                    bus->ErrorEventHandling.FireError(message);
                return;
            }
            // A new identifier for each launch, so opening the same content twice gives two
            // distinct components. The launcher and its info must carry the same one.
            const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            auto* launcher = new ApplicationLauncherService(bus);
            launcher->componentId = id;
            launcher->info = ZVApplicationInfo { .componentId = id, .componentTag = tag, .payload = payload };
            launcher->doLaunch();
        });
}
