/*
 * Shows a side panel's launch parameters as a JSON tree inside a slideout frame with a Close
 * button, or a fixed word when there are none. The parameters are kept unchanged for the panel's
 * whole life: id(), modal(), fullWidth() and payload() read them on demand, while the tree gets a
 * separate document made by document(). Close merely asks the event bus to stop the component. The
 * lock of the payload's record is given back in the destructor.
 */
#include "application/zv_unknown_slideout.h"
#include "base/slideouts/zv_record_panel_support.h"

#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "core/vo/record_reads.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/json/zv_json_tree_view.h"
#include "widgets/slideout/zv_slideout_scaffold.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVUnknownSlideout, "ZVUnknownSlideout", QtWarningMsg)

namespace {

const QString payloadKey = QStringLiteral("payload");

} // namespace

ZVUnknownSlideout::ZVUnknownSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(std::move(parameters))
{
    setObjectName(QStringLiteral("ZVUnknownSlideout"));
    if (m_parameters) {
        m_tree = new ZVJsonTreeView(document(*m_parameters));
        m_body = m_tree;
    } else {
        auto* todo = new QLabel(QStringLiteral("TODO"));
        todo->setObjectName(QStringLiteral("todo"));
        todo->setTextFormat(Qt::PlainText);
        m_body = todo;
    }
    auto* close = new ZVCloseButton({ .onPressed = [this] { _ON_CloseClick(); }, .showLabel = true });
    close->setObjectName(QStringLiteral("closeButton"));
    // An empty widget that takes the free room of the footer, leaving Close its own size.
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_frame = new ZVSlideoutScaffold({ .componentId = id(),
        .modal = modal(),
        .isLoading = false,
        .fullWidth = fullWidth(),
        .scrollable = true,
        .padded = true,
        .animated = true,
        .content = m_body,
        .footer = { gap, close } });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
}

ZVUnknownSlideout::~ZVUnknownSlideout()
{
    // Tied to destruction and not to the Close button, so a panel that goes away with its parent
    // gives the lock back too. It needs m_parameters, which still exists in the destructor's body.
    unlockPayload();
}

ZVUnknownSlideout* ZVUnknownSlideout::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

ZVUnknownSlideout* ZVUnknownSlideout::fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    auto* slideout = new ZVUnknownSlideout(parameters);
    // The constructor has already set a default object name; an empty key leaves that one in
    // place.
    if (!key.isEmpty())
        slideout->setObjectName(key);
    return slideout;
}

void ZVUnknownSlideout::trace(const char* method) const
{
    qCInfo(lcZVUnknownSlideout).noquote() << QStringLiteral("ZVUnknownSlideout.") + QLatin1String(method);
}

QString ZVUnknownSlideout::id() const
{
    return m_parameters ? m_parameters->getString(QStringLiteral("componentId")) : QString();
}

bool ZVUnknownSlideout::modal() const
{
    return m_parameters && m_parameters->getBoolean(QStringLiteral("modal"));
}

bool ZVUnknownSlideout::fullWidth() const
{
    return m_parameters && m_parameters->getBoolean(QStringLiteral("fullWidth"));
}

JsonObjectV2 ZVUnknownSlideout::document(const JsonObjectV2& parameters)
{
    // Works on a clone, because payload() later reads the payload text from the original
    // parameters, and the next step replaces that text by an object.
    JsonObjectV2 shown = parameters.clone();
    if (shown.containsKey(payloadKey))
        shown.put(payloadKey, JsonValue(shown.getJsonObject(payloadKey)));
    return shown;
}

DatabaseObject ZVUnknownSlideout::payload() const
{
    DatabaseObject record;
    // The default that parsed text can override: the text {"name": "A"} gives active 1 and name A,
    // while {"active": 0} gives active 0. A cached record is returned as it is, without this
    // default.
    record.put(QStringLiteral("active"), 1);
    if (!m_parameters)
        return record;
    const QString text = m_parameters->getString(payloadKey);
    if (DatabaseObject::isRecordId(text)) {
        auto* records = ServiceRegistry::find<RecordStore>();
        if (const std::optional<DatabaseObject> cached = records ? records->fetch(text) : std::nullopt)
            return *cached;
        return record;
    }
    // Text that is no record leaves the empty one.
    const DatabaseObject parsed = RecordReads::fromText(text);
    for (const QString& key : parsed.keys())
        record.put(key, parsed[key]);
    return record;
}

void ZVUnknownSlideout::_ON_CloseClick()
{
    trace("_ON_CloseClick");
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(id());
}

void ZVUnknownSlideout::unlockPayload() const
{
    // Without a payload text there is no record whose lock the panel would hold.
    if (!m_parameters || m_parameters->getString(payloadKey).isEmpty())
        return;
    const DatabaseObject record = payload();
    const QString rid = record.getString(QStringLiteral("@rid"));
    // A payload without "@rid", such as a new record that was not stored yet, has no lock to give
    // back.
    if (!rid.isEmpty())
        RecordPanels::unlock(record.getString(QStringLiteral("@class")), rid);
}
