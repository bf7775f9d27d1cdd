/*
 * Draws a block of form fields as a plain column or, when a caption is given, as a section with a
 * coloured header and perhaps a footnote. The constructor picks one of the two layouts; the
 * captioned one also sets up a model holding whether the section is hidden. Field flags lead
 * through measureHidden to that model, and the model's change shows or hides the widget. The
 * header colour takes a second path: findModels looks up the report and the differences among the
 * ancestors, and recolor runs on changes of either or of the theme.
 */
#include "widgets/metadata/zv_metadata_tab_section.h"

#include "core/models/zv_shared_models.h"
#include "widgets/metadata/zv_metadata_field_frame.h"
#include "widgets/zv_form_field.h"

#include "pkg_core_vantle/models/zv_history_diff_model.h"
#include "pkg_core_vantle/models/zv_validation_report_model.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_themes/qt/zv_active_theme.h"
#include "pkg_widgets/tabs/zv_tabbed_pages.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kExtraWidth = 5;
constexpr int kVerticalPadding = 10;

// Null, other widgets and frames without a flag give false, so such an entry keeps a captioned
// section in view.
bool hiddenByFlag(const QWidget* component)
{
    const auto* frame = qobject_cast<const ZVMetadataFieldFrame*>(component);
    return frame && frame->hiddenFlag() && frame->hiddenFlag()->value().toBool();
}

// A component that came from elsewhere shows again once placed, unless its flag hides it.
void place(QVBoxLayout* layout, QWidget* component)
{
    layout->addWidget(component);
    // Comes after addWidget because the layout gives the component its parent; showing it without
    // one would open a window of its own.
    component->setVisible(!hiddenByFlag(component));
}

} // namespace

ZVMetadataTabSectionModel::ZVMetadataTabSectionModel(QObject* parent)
    : ZVChangeNotifier(parent)
{ }

void ZVMetadataTabSectionModel::setHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    notifyListeners();
}

ZVMetadataTabSection::ZVMetadataTabSection(Parameters parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(std::move(parameters))
{
    setObjectName(QStringLiteral("tabSection"));
    if (m_parameters.caption)
        _renderWithCaption();
    else
        _renderWithoutCaption();
}

int ZVMetadataTabSection::weight() const
{
    // ZVMetadataTabs passes this to the column layout as the section's weight: three fields under
    // a caption give 4. Null entries are counted too.
    return int(m_parameters.components.size()) + (m_parameters.caption ? 1 : 0);
}

QColor ZVMetadataTabSection::_sectionColor(const std::optional<JsonObjectV2>& report,
    const std::optional<QList<JsonObjectV2>>& diff, const std::optional<QString>& validationKey,
    const QColor& highlight)
{
    return ZVTabPage::markColor(report, diff, validationKey).value_or(highlight);
}

void ZVMetadataTabSection::_renderWithoutCaption()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* component : std::as_const(m_parameters.components)) {
        if (component)
            place(layout, component);
    }
    layout->addStretch(1);
    // A width of 300 gives 305 pixels; zero leaves the width to the surrounding layout.
    if (m_parameters.width > 0)
        setFixedWidth(int(m_parameters.width) + kExtraWidth);
}

void ZVMetadataTabSection::_renderWithCaption()
{
    m_model = new ZVMetadataTabSectionModel(this);
    new ZVProvider<ZVMetadataTabSectionModel>(
        this, [this](QObject*) { return m_model; }, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kVerticalPadding, 0, kVerticalPadding);
    layout->setSpacing(0);
    m_header = new QWidget;
    m_header->setObjectName(QStringLiteral("sectionHeader"));
    m_header->setFixedHeight(headerHeight);
    // Without this the palette colour set by recolor would not be painted.
    m_header->setAutoFillBackground(true);
    auto* headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(12, 0, 12, 0);
    m_caption = new QLabel(m_parameters.caption->toUpper());
    m_caption->setObjectName(QStringLiteral("sectionCaption"));
    m_caption->setTextFormat(Qt::PlainText);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    headerLayout->addWidget(m_caption);
    layout->addWidget(m_header);
    for (QWidget* component : std::as_const(m_parameters.components)) {
        if (!component)
            continue;
        place(layout, component);
        if (const auto* frame = qobject_cast<ZVMetadataFieldFrame*>(component); frame && frame->hiddenFlag()) {
            m_flags << frame->hiddenFlag();
            connect(frame->hiddenFlag(), &ZVChangeNotifier::changed, this, &ZVMetadataTabSection::measureHidden);
        }
    }
    if (m_parameters.footnote && !m_parameters.footnote->trimmed().isEmpty()) {
        m_footnote = new QLabel(*m_parameters.footnote);
        m_footnote->setObjectName(QStringLiteral("sectionFootnote"));
        m_footnote->setTextFormat(Qt::PlainText);
        m_footnote->setWordWrap(true);
        // A minimum rather than a fixed height, as wrapped text may need more lines.
        m_footnote->setMinimumHeight(footnoteHeight);
        m_footnote->setContentsMargins(12, 0, 12, 0);
        QFont italic = m_footnote->font();
        italic.setItalic(true);
        m_footnote->setFont(italic);
        layout->addWidget(m_footnote);
    }
    if (m_parameters.width > 0)
        setFixedWidth(int(m_parameters.width) + kExtraWidth);
    // Showing needs a parent, since a section not placed yet would come up as a window of its own.
    connect(m_model, &ZVChangeNotifier::changed, this, [this] {
        if (m_model->hidden())
            hide();
        else if (parentWidget())
            show();
    });
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, &ZVMetadataTabSection::recolor);
    // Both need the widgets made above: recolor writes to header and caption, and measureHidden
    // reads whether a footnote exists.
    recolor();
    measureHidden();
    if (m_model->hidden())
        hide();
}

// Runs once while drawing and again on a change of a field's flag. all_of is true for an empty
// list, hence the separate test that keeps a section without components in view.
void ZVMetadataTabSection::measureHidden()
{
    if (!m_model)
        return;
    // Header and footnote alone are taller than the header: a section with a footnote always stays.
    const bool allHidden = !m_footnote && !m_parameters.components.isEmpty()
        && std::all_of(m_parameters.components.cbegin(), m_parameters.components.cend(), hiddenByFlag);
    m_model->setHidden(allHidden);
}

bool ZVMetadataTabSection::event(QEvent* event)
{
    // Either event can mean new ancestors, and with them other models; a plain column has no
    // header to colour and skips the search.
    if (m_header && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show))
        findModels();
    return QWidget::event(event);
}

void ZVMetadataTabSection::findModels()
{
    // Rows on a page not shown yet would keep the widths of wherever they were made until they are shown.
    for (ZVFormField* row : findChildren<ZVFormField*>())
        row->readModels();
    auto* report = ZVProvider<ZVValidationReportModel>::maybeOf(this);
    auto* diff = ZVProvider<ZVHistoryDiffModel>::maybeOf(this);
    // The rows have been refreshed by now; unchanged models need no new connections, which would
    // otherwise pile up with repeated shows.
    if (report == m_report && diff == m_diff)
        return;
    // Otherwise a model left behind would go on recolouring this header.
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_report = report;
    m_diff = diff;
    if (m_report)
        m_connections << connect(m_report, &ZVChangeNotifier::changed, this, &ZVMetadataTabSection::recolor);
    if (m_diff)
        m_connections << connect(m_diff, &ZVChangeNotifier::changed, this, &ZVMetadataTabSection::recolor);
    recolor();
}

void ZVMetadataTabSection::recolor()
{
    if (!m_header)
        return;
    m_headerColor = _sectionColor(m_report ? m_report->report() : std::nullopt, m_diff ? m_diff->diff() : std::nullopt,
        m_parameters.validationKey, ZVActiveTheme::theme().highlightColor);
    QPalette palette = m_header->palette();
    palette.setColor(QPalette::Window, m_headerColor);
    m_header->setPalette(palette);
    // Light text, but dark on the light colours (highlight, amber) where light text cannot be read.
    QPalette text = m_caption->palette();
    // Amber has a lightness of about 0.51, (255 + 7) / 2 out of 255, so the 0.7 limit misses it
    // and it is compared by value.
    text.setColor(QPalette::WindowText, m_headerColor.lightnessF() > 0.7 || m_headerColor == QColor(0xFFFFC107)
            ? QColor(0xDD000000)
            : QColor(0xFFFFFFFF));
    m_caption->setPalette(text);
}
