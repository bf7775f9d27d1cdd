/*
 * Resolves the launch payload once, at construction, and hands the result to a tree inside a
 * slideout frame. The footer leads back here: the expand button flips a width override that takes
 * precedence over the launch's width, and the close button sends the panel's id over the event bus
 * without removing the widget itself. Tracing needs the logger, so that is made before anything
 * else.
 */
#include "base/slideouts/zv_json_record_viewer_slideout.h"

#include "core/io/local_event_bus.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/json/zv_json_tree_view.h"
#include "widgets/slideout/zv_slideout_scaffold.h"

#include "pkg_core/extensions/core_functions.h"
#include "pkg_core_vantle/utils/service_registry.h"

#include <QVBoxLayout>

ZVJsonRecordViewerSlideout::ZVJsonRecordViewerSlideout(
    const QString& componentClass, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_componentClass(componentClass)
    , m_loggerName(componentClass.toUtf8())
    , m_parameters(parameters)
{
    // QLoggingCategory keeps the pointer it is given and copies no text, so m_loggerName has to
    // outlive it; being declared before m_logger, it is destroyed after it. The warning level
    // keeps trace() silent until a logging rule turns info on.
    m_logger = std::make_unique<QLoggingCategory>(m_loggerName.constData(), QtWarningMsg);
    setObjectName(componentClass);
    trace("initState");

    m_tree = new ZVJsonTreeView(document(m_parameters));
    m_close = new ZVCloseButton({ .onPressed = [this] { _ON_CloseClick(); }, .showLabel = true });
    m_close->setObjectName(QStringLiteral("closeButton"));
    QList<QWidget*> footer;
    if (!fullWidth()) {
        m_expand = new ZVExpandContractSlideoutButton(
            isFullWidth(), { .onPressed = [this] { _ON_ExpandContractSlideoutClick(); }, .showLabel = true });
        m_expand->setObjectName(QStringLiteral("expandButton"));
        footer << m_expand;
    }
    // Two equal gaps share the spare width, so the close button stays at the end with or without
    // an expand button.
    for (int i = 0; i < 2; ++i) {
        auto* gap = new QWidget;
        gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        footer << gap;
    }
    footer << m_close;
    m_frame = new ZVSlideoutScaffold({ .componentId = id(),
        .modal = modal(),
        .isLoading = false,
        .fullWidth = isFullWidth(),
        .scrollable = true,
        .padded = true,
        .animated = true,
        .content = m_tree,
        .footer = footer });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
}

ZVJsonRecordViewerSlideout::~ZVJsonRecordViewerSlideout() = default;

void ZVJsonRecordViewerSlideout::trace(const char* method) const
{
    qCInfo(*m_logger).noquote() << m_componentClass + QLatin1Char('.') + QLatin1String(method);
}

QString ZVJsonRecordViewerSlideout::id() const
{
    return m_parameters ? m_parameters->getString(QStringLiteral("componentId")) : QString();
}

bool ZVJsonRecordViewerSlideout::modal() const
{
    return m_parameters && m_parameters->getBoolean(QStringLiteral("modal"));
}

bool ZVJsonRecordViewerSlideout::fullWidth() const
{
    return m_parameters && m_parameters->getBoolean(QStringLiteral("fullWidth"));
}

JsonObjectV2 ZVJsonRecordViewerSlideout::document(const std::optional<JsonObjectV2>& parameters)
{
    if (!parameters)
        return JsonObjectV2();
    const QString payloadKey = QStringLiteral("payload");
    // A copy of its own, so the tree never shares the launcher's maps.
    JsonObjectV2 entry = parameters->clone();
    // Without a payload the launch parameters themselves are the document. Example: a payload
    // object with a = 1 and payload = the text {"b":2} becomes the entry here, and the step after
    // this one turns that inner text into an object with b = 2.
    if (entry.containsKey(payloadKey)) {
        const JsonValue payload = entry[payloadKey];
        entry = payload.isString() ? JsonObjectV2::fromJsonString(payload.toText()) : JsonObjectV2(payload);
    }
    const JsonValue nested = entry[payloadKey];
    if (nested.isString() && looksLikeJsonObject(nested.toText()))
        entry.put(payloadKey, JsonValue(JsonObjectV2::fromJsonString(nested.toText())));
    return entry;
}

void ZVJsonRecordViewerSlideout::_ON_ExpandContractSlideoutClick()
{
    trace("_ON_ExpandContractSlideoutClick");
    // Launched narrow, the first click stores true and the second false; the override stays set
    // from then on.
    m_fullWidthOverride = !isFullWidth();
    m_frame->setFullWidth(*m_fullWidthOverride);
    if (m_expand)
        m_expand->setExpanded(*m_fullWidthOverride);
}

void ZVJsonRecordViewerSlideout::_ON_CloseClick()
{
    trace("_ON_CloseClick");
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(id());
}
