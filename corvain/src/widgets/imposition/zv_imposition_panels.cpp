#include "widgets/imposition/zv_imposition_panels.h"

#include "core/models/zv_imposition_parameters_model.h"
#include "widgets/imposition/zv_imposition_flow_forms.h"
#include "widgets/imposition/zv_imposition_marks_forms.h"
#include "widgets/imposition/zv_imposition_metadata_form.h"
#include "widgets/imposition/zv_imposition_page_forms.h"
#include "widgets/imposition/zv_imposition_sheet_forms.h"

#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/vantle/zv_expansion_panel_list.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The metadata panel's header: its label alone, the same in both languages.
QWidget* metadataHeader(QWidget* parent)
{
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("impositionMetadataHeader"));
    header->setMinimumHeight(48);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(ZVImpositionComponent::inset, 0, 0, 0);
    layout->addWidget(new ZVLabel([] { return QStringLiteral("Metadata"); }, ViewType::form,
                          { .style = { .weight = QFont::Bold } }),
        0, Qt::AlignVCenter | Qt::AlignLeft);
    return header;
}

} // namespace

ZVImpositionPanels::ZVImpositionPanels(ZVImpositionParametersModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("impositionPanels"));
    m_bodies = { new ZVImpositionMetadataForm, new ZVImpositionOutputDeviceForm(model),
        new ZVImpositionSheetForm(model), new ZVImpositionPageForm(model), new ZVImpositionDistributionForm(model),
        new ZVImpositionFitboxForm(model), new ZVImpositionFlowForm(model), new ZVImpositionMarksForm(model),
        new ZVImpositionOtherForm(model) };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The metadata form finds the editor's record model through its parents from the start.
    for (QWidget* body : std::as_const(m_bodies)) {
        body->setParent(this);
        body->hide();
    }
    m_list = new ZVExpansionPanelList({}, [this](int index, bool isExpanded) { _ON_ExpansionChanged(index, isExpanded); },
        this);
    layout->addWidget(m_list);
    layout->addStretch(1);
    apply();
}

void ZVImpositionPanels::_ON_ExpansionChanged(int index, bool isExpanded)
{
    for (auto it = m_expanded.begin(); it != m_expanded.end(); ++it)
        it.value() = false;
    m_expanded[index] = !isExpanded;
    apply();
}

void ZVImpositionPanels::apply()
{
    using Builder = std::function<QWidget*(ZVImpositionParametersModel*, QWidget*)>;
    static const QList<Builder> headers {
        [](ZVImpositionParametersModel*, QWidget* parent) { return metadataHeader(parent); },
        [](ZVImpositionParametersModel* model, QWidget* parent) { return new ZVImpositionOutputDeviceHeader(model, parent); },
        [](ZVImpositionParametersModel* model, QWidget* parent) { return new ZVImpositionSheetHeader(model, parent); },
        [](ZVImpositionParametersModel* model, QWidget* parent) { return new ZVImpositionPageHeader(model, parent); },
        [](ZVImpositionParametersModel* model, QWidget* parent) { return new ZVImpositionDistributionHeader(model, parent); },
        [](ZVImpositionParametersModel* model, QWidget* parent) { return new ZVImpositionFitboxHeader(model, parent); },
        [](ZVImpositionParametersModel* model, QWidget* parent) { return new ZVImpositionFlowHeader(model, parent); },
        [](ZVImpositionParametersModel* model, QWidget* parent) { return new ZVImpositionMarksHeader(model, parent); },
        [](ZVImpositionParametersModel* model, QWidget* parent) { return new ZVImpositionOtherHeader(model, parent); },
    };
    QList<ZVExpansionPanel> panels;
    QPointer<ZVImpositionParametersModel> model = m_model;
    for (int i = 0; i < panelCount; ++i) {
        const Builder build = headers.at(i);
        // Made under the panels, so that they speak the editor's language from the start.
        QPointer<ZVImpositionPanels> self(this);
        panels << ZVExpansionPanel { [build, model, self](QWidget* context, bool) {
                                        return build(model, self ? static_cast<QWidget*>(self) : context);
                                    },
            m_bodies.at(i), isExpanded(i) };
    }
    m_list->setChildren(panels);
}
