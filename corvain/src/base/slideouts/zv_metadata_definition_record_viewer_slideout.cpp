/*
 * Builds a read-only panel for one metadata definition from the parameters it was opened with. The
 * constructor reads the record, lays out the form with the user groups, adds the settings page
 * when the input type is known, and puts both into a frame with a Close button. After that the
 * widget only reacts: showing it sets the frame's width mode, resizing turns the row into a column
 * and back, and Close asks the application to stop the component. The last block registers the
 * panel with the widget factory.
 */
#include "base/slideouts/zv_metadata_definition_record_viewer_slideout.h"

#include "base/slideouts/zv_metadata_definition_record_editor_slideout.h"
#include "base/slideouts/zv_record_connector_slideout.h"
#include "base/slideouts/zv_record_panel_support.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/io/local_event_bus.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_user_groups_field.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ZVMetadataDefinitionRecordViewerSlideout::ZVMetadataDefinitionRecordViewerSlideout(
    const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(parameters)
{
    setObjectName(QStringLiteral("ZVMetadataDefinitionRecordViewerSlideout"));
    _record = RecordPanels::payloadRecord(m_parameters);
    _index = ZVMetadataDefinitionPanels::indexOf(_record.inputType());

    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    m_row = row;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    m_groupsField = new ZVUserGroupsField(_record, { .disabled = _record.isNotActive(), .editable = false });
    m_groupsField->setObjectName(QStringLiteral("userGroupsField"));
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    ZVMetadataContainer::Parameters form;
    form.entity = _record;
    form.metadataDefinitionsStore = definitions;
    form.mode = ZVMetadataContainerMode::view;
    form.viewtype = ViewType::form;
    form.validationReport = JsonObjectV2();
    // Without a registered store nothing is excluded and the form is still built.
    form.excludedFields = definitions ? definitions->fetchExcludedViewerFieldsForViewType(ViewType::form) : QStringList();
    form.fakeMetadataDefinitions = ZVMetadataDefinitionPanels::pseudoDefinitions();
    form.suffixItems = { m_groupsField.data() };
    m_container = new ZVMetadataContainer(std::move(form));
    m_container->setObjectName(QStringLiteral("metadataContainer"));
    // Never squeezed below what the fields need: the body scrolls instead.
    m_container->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // The stretch of 1, against 0 for the settings area, gives spare width to the form.
    row->addWidget(m_container, 1, Qt::AlignTop);
    // indexOf() gives a position in inputTypes() or -1, so this test also keeps the at() call
    // below in range. With -1 no page is built and the form has the row to itself.
    if (_index >= 0) {
        // The settings may be stored as a map or as JSON text. A map is cloned, so the page gets
        // its own copy; text is parsed only if its first non-blank character is a brace. So " {}"
        // is parsed, while "none" or a null leaves the settings empty.
        JsonObjectV2 settings;
        const JsonValue stored = _record[QStringLiteral("settings")];
        if (stored.isMapLike())
            settings = JsonObjectV2(stored).clone();
        else if (stored.isString() && stored.toText().trimmed().startsWith(QLatin1Char('{')))
            settings = JsonObjectV2::fromJsonString(stored.toText());
        m_page = ZVMetadataDefinitionPanels::settingsPage(ZVMetadataDefinitionPanels::inputTypes().at(_index),
            settings, ZVMetadataContainerMode::view, 368.0);
        m_page->setObjectName(QStringLiteral("settingsPage"));
        auto* area = new QWidget;
        area->setObjectName(QStringLiteral("settingsPages"));
        area->setMinimumSize(600, 300);
        auto* areaColumn = new QVBoxLayout(area);
        areaColumn->setContentsMargins(0, 0, 0, 0);
        areaColumn->addWidget(m_page);
        areaColumn->addStretch(1);
        row->addWidget(area, 0, Qt::AlignTop);
    }

    m_closeButton = new ZVCloseButton({ .onPressed = [this] { _ON_CloseClick(); }, .showLabel = true });
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new ZVSlideoutScaffold({ .componentId = id(),
        .modal = RecordPanels::flag(m_parameters, QStringLiteral("modal")),
        .isLoading = false,
        .fullWidth = false,
        .scrollable = true,
        .padded = true,
        .animated = true,
        .content = body,
        .footer = { gap, m_closeButton } });
    layout->addWidget(m_frame);
}

ZVMetadataDefinitionRecordViewerSlideout* ZVMetadataDefinitionRecordViewerSlideout::create(
    const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataDefinitionRecordViewerSlideout(parameters);
}

QString ZVMetadataDefinitionRecordViewerSlideout::id() const
{
    return RecordPanels::text(m_parameters, QStringLiteral("componentId"));
}

void ZVMetadataDefinitionRecordViewerSlideout::_ON_CloseClick()
{
    ZVRecordConnectors::closeOnce(m_closed, id());
}

void ZVMetadataDefinitionRecordViewerSlideout::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The frame learns the window's width only once it is in the window.
    m_frame->setFullWidth(RecordPanels::flag(m_parameters, QStringLiteral("fullWidth")));
}

void ZVMetadataDefinitionRecordViewerSlideout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At 1240 pixels the two parts stand side by side: the settings area takes at least 600 and
    // the spacing 20, which leaves at most 620 for the form. At 1239 they are stacked.
    m_row->setDirection(width() >= 1240 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

namespace {

// The constant exists for its initialiser, which registers the creator while the program's static
// objects are set up.
const bool zvMetadataDefinitionRecordViewerSlideoutRegistered = [] {
    ZVWidgetFactory::registerCreators({
        { QStringLiteral("zv-metadata-definition-record-viewer-slideout"),
            ZVRecordConnectors::creatorOf<ZVMetadataDefinitionRecordViewerSlideout>() },
    });
    return true;
}();

} // namespace
