/*
 * Holds the editor's forms as the bodies of an expansion list and spreads the server's findings
 * over them. A header tap changes the expansion state and then calls apply(), which hands the list
 * a fresh set of panels around the same bodies. showFindings() sorts a report by panel and
 * control, passes the result to forms and headers, and may open a panel through the same tap
 * handler. The panel index links the bodies, the header builders, the findings and controlOf(), so
 * their orders must be changed together.
 */
#include "widgets/imposition/zv_imposition_panels.h"

#include "core/mixins/zv_validation_error_message_mixin.h"
#include "core/models/zv_imposition_parameters_model.h"
#include "core/vo/database_object.h"
#include "widgets/imposition/zv_imposition_flow_forms.h"
#include "widgets/imposition/zv_imposition_marks_forms.h"
#include "widgets/imposition/zv_imposition_metadata_form.h"
#include "widgets/imposition/zv_imposition_page_forms.h"
#include "widgets/imposition/zv_imposition_sheet_forms.h"

#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/vantle/zv_expansion_panel_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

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

// Compared and cut in two forms: with the leading slash for its length, without it as a plain
// name.
const QString definitionPointer = QStringLiteral("/_templateDefinition");

// One token of a JSON pointer as the key it names.
QString unescapedToken(QString token)
{
    // The order matters: "~01" stands for the key text "~1". Replacing "~1" first finds nothing,
    // then "~0" becomes "~", which gives "~1". The other way round it would end as "/".
    return token.replace(QLatin1String("~1"), QLatin1String("/")).replace(QLatin1String("~0"), QLatin1String("~"));
}

} // namespace

std::optional<std::pair<int, QString>> ZVImpositionPanels::controlOf(const QString& key)
{
    // The number is an index into m_bodies, and the text must equal the control's name in that
    // form. Index 0, the metadata, has no entry. A new setting needs a line here, or its findings
    // are listed above the panels instead of at its field.
    static const QHash<QString, std::pair<int, QString>> controls {
        { QStringLiteral("output-device"), { 1, QStringLiteral("outputDeviceList") } },
        { QStringLiteral("sheet-width"), { 2, QStringLiteral("sheetWidth") } },
        { QStringLiteral("sheet-height"), { 2, QStringLiteral("sheetHeight") } },
        { QStringLiteral("sheet-position"), { 2, QStringLiteral("sheetPosition") } },
        { QStringLiteral("page-width"), { 3, QStringLiteral("pageWidth") } },
        { QStringLiteral("page-height"), { 3, QStringLiteral("pageHeight") } },
        { QStringLiteral("page-position"), { 3, QStringLiteral("pagePosition") } },
        { QStringLiteral("imposition-type"), { 4, QStringLiteral("impositionType") } },
        { QStringLiteral("horizontal-anchor"), { 4, QStringLiteral("horizontalAnchor") } },
        { QStringLiteral("vertical-anchor"), { 4, QStringLiteral("verticalAnchor") } },
        { QStringLiteral("columns"), { 4, QStringLiteral("gridX") } },
        { QStringLiteral("rows"), { 4, QStringLiteral("gridY") } },
        { QStringLiteral("bleed"), { 4, QStringLiteral("bleed") } },
        { QStringLiteral("horizontal-interspace"), { 4, QStringLiteral("guttersH") } },
        { QStringLiteral("vertical-interspace"), { 4, QStringLiteral("guttersV") } },
        { QStringLiteral("fitbox-facing"), { 5, QStringLiteral("fitboxFacing") } },
        { QStringLiteral("fitbox-orientation"), { 5, QStringLiteral("fitboxOrientation") } },
        { QStringLiteral("fitbox-rotation"), { 5, QStringLiteral("fitboxRotation") } },
        { QStringLiteral("flow-start"), { 6, QStringLiteral("flowStart") } },
        { QStringLiteral("flow-direction"), { 6, QStringLiteral("flowDirection") } },
        { QStringLiteral("cropmarks-add"), { 7, QStringLiteral("cropmarksAdd") } },
        { QStringLiteral("cropmarks-length"), { 7, QStringLiteral("cropmarksLength") } },
        { QStringLiteral("cropmarks-width"), { 7, QStringLiteral("cropmarksWidth") } },
        { QStringLiteral("horizontal-lines"), { 7, QStringLiteral("horizontalLines") } },
        { QStringLiteral("vertical-lines"), { 7, QStringLiteral("verticalLines") } },
        { QStringLiteral("sluglines-add"), { 7, QStringLiteral("sluglinesAdd") } },
        { QStringLiteral("sluglines-location"), { 7, QStringLiteral("sluglinesLocation") } },
        { QStringLiteral("proper-pageboxes"), { 8, QStringLiteral("properPageboxes") } },
    };
    const auto found = controls.constFind(key);
    if (found == controls.cend())
        return std::nullopt;
    return *found;
}

ZVImpositionPanels::ZVImpositionPanels(ZVImpositionParametersModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("impositionPanels"));
    // The position in this list is the panel's index. It must hold panelCount bodies, in the order
    // of the header builders in apply() and of the numbers in controlOf().
    m_bodies = { new ZVImpositionMetadataForm, new ZVImpositionOutputDeviceForm(model),
        new ZVImpositionSheetForm(model), new ZVImpositionPageForm(model), new ZVImpositionDistributionForm(model),
        new ZVImpositionFitboxForm(model), new ZVImpositionFlowForm(model), new ZVImpositionMarksForm(model),
        new ZVImpositionOtherForm(model) };
    // One empty entry for each panel, made before apply(), because a header looks up its findings
    // by index as soon as it is built.
    m_findings.resize(panelCount);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_unplaced = new QLabel(this);
    m_unplaced->setObjectName(QStringLiteral("impositionFindings"));
    m_unplaced->setTextFormat(Qt::PlainText);
    m_unplaced->setWordWrap(true);
    m_unplaced->setStyleSheet(
        QStringLiteral("QLabel { background-color: #dc3545; color: rgba(255, 255, 255, 178); padding: 6px; }"));
    m_unplaced->hide();
    layout->addWidget(m_unplaced);
    // The metadata form finds the editor's record model through its parents from the start.
    for (QWidget* body : std::as_const(m_bodies)) {
        // The explicit hide keeps the bodies from appearing as loose children on top of the panels
        // when this widget is shown.
        body->setParent(this);
        body->hide();
    }
    // Created empty and filled by apply() at the end, which needs m_list to be set.
    m_list = new ZVExpansionPanelList({}, [this](int index, bool isExpanded) { _ON_ExpansionChanged(index, isExpanded); },
        this);
    layout->addWidget(m_list);
    layout->addStretch(1);
    apply();
}

void ZVImpositionPanels::_ON_ExpansionChanged(int index, bool isExpanded)
{
    // Closing all panels first is what keeps at most one open. With panel 2 open, a tap on 3
    // arrives with false and leaves only 3 open; another tap on 3 arrives with true and leaves all
    // closed.
    for (auto it = m_expanded.begin(); it != m_expanded.end(); ++it)
        it.value() = false;
    m_expanded[index] = !isExpanded;
    apply();
}

bool ZVImpositionPanels::hasFindings() const
{
    return !m_unplaced->text().isEmpty()
        || std::any_of(
            m_findings.cbegin(), m_findings.cend(), [](const auto& byControl) { return !byControl.isEmpty(); });
}

void ZVImpositionPanels::showFindings(const JsonObjectV2& report, bool openPanel)
{
    // Everything is collected afresh, so a finding that is no longer in the report disappears. A
    // report without a list of objects ends up empty and clears them all.
    QList<QHash<QString, QStringList>> found(panelCount);
    QStringList unplaced;
    const JsonValue objects = report[QStringLiteral("objects")];
    for (const JsonValue& item : objects.isList() ? *objects.toList() : QList<JsonValue>()) {
        if (!item.isMapLike())
            continue;
        const JsonValue instance = JsonObjectV2(item)[QStringLiteral("instance")];
        const QString pointer
            = instance.isMapLike() ? JsonObjectV2(instance)[QStringLiteral("pointer")].toText() : QString();
        // Findings about other fields of the record are passed over here; only those on the
        // template definition go on.
        if (!ZVValidationErrorMessageMixin::matchesPointer(pointer, definitionPointer.mid(1)))
            continue;
        // The reason is read as the metadata form reads it, from a report of this finding alone.
        JsonObjectV2 single;
        auto only = std::make_shared<JsonList>();
        only->append(item);
        single.put(QStringLiteral("objects"), JsonValue(only));
        DatabaseObject named;
        // The finding's own pointer without its leading slash serves as the field name, so the
        // reason is looked up for exactly this finding.
        named.put(QStringLiteral("name"), pointer.mid(1));
        const QString reason = ZVValidationErrorMessageMixin::fetchErrorMessage(single, named);
        // From "/_templateDefinition/page-width/0" the 20 characters of the prefix and the next
        // slash are cut, and the part up to the following slash is "page-width". The cut comes
        // before the unescaping, so an escaped slash within a key does not split it. A pointer to
        // the definition itself gives an empty key.
        const QString key = unescapedToken(pointer.mid(definitionPointer.size() + 1).section(u'/', 0, 0));
        const auto control = key.isEmpty() ? std::nullopt : controlOf(key);
        // A control can gather several reasons. A finding without a known control is listed above
        // the panels, with its key in front if it has one.
        if (control)
            found[control->first][control->second] << reason;
        else
            unplaced << (key.isEmpty() ? reason : key + QStringLiteral(": ") + reason);
    }
    m_unplaced->setText(unplaced.join(u'\n'));
    m_unplaced->setVisible(!unplaced.isEmpty());
    // Forms and headers are touched only when the placed findings differ from the last ones, so a
    // repeated report with the same result does not update them again.
    if (found != m_findings) {
        m_findings = found;
        for (int i = 0; i < panelCount; ++i) {
            if (auto* form = qobject_cast<ZVImpositionForm*>(m_bodies.at(i)))
                form->setFindings(m_findings.at(i));
            // There may be no header row or no matching header in it; showFindingsInHeader() then
            // gets null and returns.
            QWidget* row = m_list->headerRow(i);
            showFindingsInHeader(i, row ? row->findChild<ZVImpositionHeader*>() : nullptr);
        }
    }
    if (!openPanel)
        return;
    int open = -1;
    for (int i = 0; i < panelCount; ++i)
        if (isExpanded(i))
            open = i;
    // The user is not moved away from an open panel that has a finding of its own, even if an
    // earlier panel has one too.
    if (open >= 0 && !m_findings.at(open).isEmpty())
        return;
    for (int i = 0; i < panelCount; ++i) {
        if (!m_findings.at(i).isEmpty()) {
            // Passing false says that the panel was closed, so the handler opens it and closes the
            // others. With panel 1 open and findings in 3 and 7, panel 3 is opened.
            _ON_ExpansionChanged(i, false);
            return;
        }
    }
}

void ZVImpositionPanels::showFindingsInHeader(int index, QWidget* header) const
{
    // The metadata header is a plain widget, so the cast gives null and it shows no count.
    auto* shown = qobject_cast<ZVImpositionHeader*>(header);
    if (!shown)
        return;
    QStringList reasons;
    for (const QStringList& some : m_findings.at(index))
        reasons << some;
    // The count is of controls, not of reasons: two reasons at one control and one at another give
    // a count of 2 with three reasons.
    shown->setFindings(int(m_findings.at(index).size()), reasons);
}

void ZVImpositionPanels::apply()
{
    using Builder = std::function<QWidget*(ZVImpositionParametersModel*, QWidget*)>;
    // The list is static and shared by all instances, so the builders capture nothing and get the
    // model and the parent as arguments. A captured model would tie every later editor to the
    // first one.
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
        // The builder can be called after apply() has returned, so it holds weak pointers to the
        // panels and the model. If the panels are gone, the list's own context becomes the parent.
        panels << ZVExpansionPanel { [build, model, self, i](QWidget* context, bool) {
                                        QWidget* header = build(model, self ? static_cast<QWidget*>(self) : context);
                                        // A newly built header knows no findings, and
                                        // showFindings() may not run again for an unchanged
                                        // result, so they are handed over here.
                                        if (self)
                                            self->showFindingsInHeader(i, header);
                                        return header;
                                    },
            m_bodies.at(i), isExpanded(i) };
    }
    // The headers are described anew on each call, but the bodies are the same widgets, so a form
    // outlives the opening and closing of its panel.
    m_list->setChildren(panels);
}
