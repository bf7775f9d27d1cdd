/*
 * Builds one form row from a label, a value box and a message strip under them, and keeps these in
 * step with the row's options and two models found above it. readModels() brings in the column
 * widths and the history; it runs at construction, on a change of parent and on show, and goes on
 * to layoutRow() for new widths or just rebuildLabel() for a new colour. setOptions() calls
 * layoutRow() directly with the widths last read. The value box is made once and kept, while the
 * label is thrown away and made again on each rebuild.
 */
#include "widgets/zv_form_field.h"

#include "core/io/local_event_bus.h"
#include "core/mixins/zv_validation_error_message_mixin.h"
#include "core/models/zv_shared_models.h"

#include "pkg_core_vantle/models/zv_history_diff_model.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/display/zv_label.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcZVFormField, "ZVFormField")

const QColor ZVFormField::addedColor = QColor(0xFF198754);
const QColor ZVFormField::removedColor = QColor(0xFFDC3545);
const QColor ZVFormField::replacedColor = QColor(0xFFFFC107);
const QColor ZVFormField::changedColor = QColor(0xFF2196F3);

namespace {

// pixels() rounds this to 7, so a row padded on both sides spends 14 pixels of its height on
// padding.
constexpr double verticalPadding = 6.666666666666667;
constexpr int valueLeftPadding = 20;

int pixels(double width)
{
    return int(std::lround(width));
}

} // namespace

// A null child leaves the value box empty. Otherwise the box's layout makes the child a child of
// the box, which itself ends up under the row.
ZVFormField::ZVFormField(std::function<QString()> label, QWidget* child, Options options, QWidget* parent)
    : QWidget(parent)
    , m_labelText(std::move(label))
    , m_child(child)
    , m_options(std::move(options))
{
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    // Needs the outer layout in place, because the margins are set through layout().
    applyFrame();

    // The label and the value sit in a layout of the row itself, not in a widget of their own: a long form holds
    // many rows, and every widget costs its polish and its events.
    m_rowLayout = new QBoxLayout(m_options.vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);

    m_valueBox = new QWidget;
    m_valueBox->setObjectName(QStringLiteral("formFieldValue"));
    auto* valueLayout = new QHBoxLayout(m_valueBox);
    valueLayout->setContentsMargins(0, 0, 0, 0);
    if (m_child)
        valueLayout->addWidget(m_child, 0, Qt::AlignVCenter | Qt::AlignLeft);
    valueLayout->addStretch(1);
    // No stretch: a stretch would make the row ask for every spare pixel of its form, beside the form's own.
    outer->addLayout(m_rowLayout);
    if (!m_options.vertical)
        outer->setAlignment(m_rowLayout, Qt::AlignVCenter);

    // Comes after the layouts and the value box exist, since it fills the row through layoutRow().
    // m_laidOut is still false, which forces this first pass even when the widths equal the
    // defaults.
    readModels();
    // Only hiding is done explicitly: setVisible(true) on a row without a parent would open it as
    // a window.
    if (m_options.hidden)
        setVisible(false);
}

void ZVFormField::applyFrame()
{
    const QMarginsF padding = this->padding();
    layout()->setContentsMargins(0, pixels(padding.top()), 0, pixels(padding.bottom()));
    setMinimumHeight(pixels(m_options.minHeight));
}

void ZVFormField::setOptions(Options options)
{
    m_options = std::move(options);
    applyFrame();
    m_rowLayout->setDirection(m_options.vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Also makes the label again, which is how a new tooltip, disabled state or alignment reaches
    // it.
    layoutRow();
    update();
    if (m_options.hidden)
        setVisible(false);
    else if (parentWidget())
        setVisible(true);
}

QMarginsF ZVFormField::padding() const
{
    // Padding follows the divider setting even when a custom decoration is painted: none drops it,
    // noneWithPadding keeps it without drawing lines. With noTopPadding alone the frame gets 0
    // above and 7 below.
    if (m_options.dividerLines == ZVFormFieldDividerLines::none)
        return {};
    return { 0, m_options.noTopPadding ? 0 : verticalPadding, 0, m_options.noBottomPadding ? 0 : verticalPadding };
}

std::optional<ZVBoxDecoration> ZVFormField::BorderDecoration() const
{
    if (m_options.decoration)
        return std::nullopt;
    switch (m_options.dividerLines) {
    case ZVFormFieldDividerLines::both:
        return ZVBorderDecoration::topBottom();
    case ZVFormFieldDividerLines::topOnly:
        return ZVBorderDecoration::top();
    case ZVFormFieldDividerLines::bottomOnly:
        return ZVBorderDecoration::bottom();
    case ZVFormFieldDividerLines::none:
    case ZVFormFieldDividerLines::noneWithPadding:
        break;
    }
    return std::nullopt;
}

QString ZVFormField::validationMessage() const
{
    // Both a definition and a report are needed, and neither may be empty; otherwise there is no
    // message to show.
    if (!m_options.metadataDefinition || m_options.metadataDefinition->isEmpty() || !m_options.validationReport
        || m_options.validationReport->isEmpty())
        return {};
    return ZVValidationErrorMessageMixin::fetchErrorMessage(*m_options.validationReport, *m_options.metadataDefinition);
}

bool ZVFormField::_hasValidationReport() const
{
    return !validationMessage().isEmpty();
}

QString ZVFormField::fieldName() const
{
    return m_options.metadataDefinition ? m_options.metadataDefinition->name() : QStringLiteral("--");
}

std::optional<QColor> ZVFormField::_labelColor(const std::optional<QList<JsonObjectV2>>& diff) const
{
    if (!diff || !m_options.metadataDefinition)
        return std::nullopt;
    // Compared as a whole path: for a field "title" a difference at "/title" counts, one at
    // "/title/0" does not.
    const QString path = u'/' + fieldName();
    const auto hasOp = [&](const QString& op) {
        return std::any_of(diff->begin(), diff->end(), [&](const JsonObjectV2& difference) {
            return difference.getString(QStringLiteral("path")) == path
                && (op.isEmpty() || difference.getString(QStringLiteral("op")) == op);
        });
    };
    // The order is the priority when several differences share the path: an "add" and a "replace"
    // together give addedColor. The last test passes an empty op, which matches any operation, so
    // a "move" on this path gives changedColor.
    if (hasOp(QStringLiteral("add")))
        return addedColor;
    if (hasOp(QStringLiteral("remove")))
        return removedColor;
    if (hasOp(QStringLiteral("replace")))
        return replacedColor;
    if (hasOp(QString()))
        return changedColor;
    return std::nullopt;
}

void ZVFormField::_ON_LabelLongPress()
{
    // Without a definition there is no field name to report, so the press is dropped; without a
    // registered bus it is only logged.
    if (!m_options.metadataDefinition)
        return;
    const QString name = fieldName();
    qCInfo(lcZVFormField) << "_ON_LabelLongPress" << name;
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->AlertEventHandling.FireAlert(name, name);
}

// Made once a message shows (or is asked for): most rows never show one.
QLabel* ZVFormField::messageWidget() const
{
    // Added at the end of the outer layout, hence under the row, and hidden until layoutRow() has
    // a text for it. A call from outside makes it as well, and from then on layoutRow() keeps its
    // text and width current even without a message.
    if (!m_message) {
        m_message = new QLabel;
        m_message->setObjectName(QStringLiteral("formFieldMessage"));
        m_message->setTextFormat(Qt::PlainText);
        m_message->setWordWrap(true);
        m_message->setVisible(false);
        layout()->addWidget(m_message);
    }
    return m_message;
}

void ZVFormField::readModels()
{
    bool resized = false;
    // Without a model above, the widths stay as they were: the defaults, or those of the last
    // model found.
    if (const auto* info = ZVProvider<ZVFormFieldInfoModel>::maybeOf(this)) {
        resized = m_labelWidth != info->labelWidth || m_dataWidth != info->dataWidth;
        m_labelWidth = info->labelWidth;
        m_dataWidth = info->dataWidth;
    }
    bool recoloured = false;
    ZVHistoryDiffModel* history = ZVProvider<ZVHistoryDiffModel>::maybeOf(this);
    if (history != m_history) {
        // The old model must be let go first, or its changes would go on rebuilding this label.
        disconnect(m_historyConnection);
        m_history = history;
        if (history)
            m_historyConnection = connect(history, &ZVChangeNotifier::changed, this, &ZVFormField::rebuildLabel);
        // Compared after m_history is replaced, because currentLabelColor() reads the differences
        // from it.
        recoloured = currentLabelColor() != m_shownLabelColor;
    }
    // A new history model mostly tells no difference for this row: the label is only made again when its colour
    // changes, as a form of many rows would otherwise make all its labels twice.
    if (resized || !m_laidOut)
        layoutRow();
    else if (recoloured)
        rebuildLabel();
    m_laidOut = true;
}

std::optional<QColor> ZVFormField::currentLabelColor() const
{
    return _labelColor(m_history ? m_history->diff() : std::nullopt);
}

void ZVFormField::layoutRow()
{
    const double labelWidth = m_labelWidth;
    const double dataWidth = m_dataWidth;
    auto* valueLayout = static_cast<QHBoxLayout*>(m_valueBox->layout());
    // Lifts the limits left by an earlier setFixedWidth(), which sets minimum and maximum alike.
    // Without this, a change to columns of no width would keep the old fixed width.
    m_valueBox->setMinimumWidth(0);
    m_valueBox->setMaximumWidth(QWIDGETSIZE_MAX);
    if (m_options.showLabel) {
        // The margin lies inside the fixed width: with a data width of 450 and the label beside
        // it, the control has 430 to use.
        valueLayout->setContentsMargins(m_options.vertical ? 0 : valueLeftPadding, 0, 0, 0);
        if (dataWidth > 0)
            m_valueBox->setFixedWidth(pixels(dataWidth));
    } else {
        // Without a label the value takes both columns, 150 + 450 = 600 by default. The left
        // margin goes away only if the two widths are equal.
        valueLayout->setContentsMargins(labelWidth == dataWidth ? 0 : valueLeftPadding, 0, 0, 0);
        // Columns of no width (a lone field in a toolbar) leave the value its own width.
        if (labelWidth + dataWidth > 0)
            m_valueBox->setFixedWidth(pixels(labelWidth + dataWidth));
    }
    rebuildLabel();

    const QString message = validationMessage();
    // Stops only if no strip was ever made. An existing one has to pass through the lines below,
    // so that it is hidden and emptied once its message is gone.
    if (message.isEmpty() && !m_message)
        return;
    QLabel* shown = messageWidget();
    // Styled once a message shows: a style sheet on every row of a long form costs more than the rows themselves.
    if (!message.isEmpty() && shown->styleSheet().isEmpty())
        shown->setStyleSheet(
            QStringLiteral("QLabel { background-color: #dc3545; color: rgba(255, 255, 255, 178); padding: 10px; }"));
    shown->setVisible(!message.isEmpty());
    shown->setText(message);
    shown->setFixedWidth(pixels(labelWidth + dataWidth));
}

void ZVFormField::rebuildLabel()
{
    // Deletes the layout items, not the widgets in them, so the value box and its control survive
    // and are added again below.
    while (m_rowLayout->count() > 0)
        delete m_rowLayout->takeAt(0);
    if (m_label) {
        m_label->removeEventFilter(this);
        // Deferred, so the old label lives until control is back in the event loop, even if the
        // rebuild was set off during one of its own events.
        m_label->deleteLater();
        m_label = nullptr;
    }
    // Remembered so that readModels() can tell whether a new history model changes the colour at
    // all.
    m_shownLabelColor = currentLabelColor();
    if (m_options.showLabel) {
        ZVLabel::Options labelOptions;
        // The label's own text serves as tooltip when the options give none.
        labelOptions.tooltip = m_options.tooltip ? m_options.tooltip : m_labelText;
        labelOptions.style.weight = 500;
        labelOptions.style.color = m_shownLabelColor;
        labelOptions.disabled = m_options.disabled;
        // A label longer than its column goes on over more lines instead of being cut off.
        if (m_labelWidth > 0) {
            labelOptions.width = m_labelWidth;
            labelOptions.softWrap = true;
        }
        m_label = new ZVLabel(m_labelText, ViewType::form, labelOptions);
        m_label->setObjectName(QStringLiteral("formFieldLabel"));
        m_label->installEventFilter(this);
        m_rowLayout->addWidget(m_label, 0, m_options.vertical ? Qt::AlignLeft : Qt::AlignVCenter | Qt::AlignLeft);
    }
    // Beside a label the value box takes the spare width, with its content held to the left; in a
    // vertical row it gets no stretch, so it claims no extra height.
    m_rowLayout->addWidget(m_valueBox, m_options.vertical ? 0 : 1, Qt::AlignVCenter | Qt::AlignLeft);
    if (!m_options.vertical)
        m_rowLayout->addStretch(0);
}

void ZVFormField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF box(rect());
    // A custom decoration replaces the divider lines; the two are not painted together.
    if (m_options.decoration) {
        m_options.decoration->createBoxPainter()->paint(painter, box.topLeft(), box.size());
        return;
    }
    if (const auto decoration = BorderDecoration())
        decoration->paint(painter, box);
}

void ZVFormField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Placing the row under another parent can put it below different models, so they are looked
    // up again.
    if (event->type() == QEvent::ParentChange)
        readModels();
}

void ZVFormField::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A row built before its form was placed finds the form's widths only once it is shown.
    readModels();
}

bool ZVFormField::eventFilter(QObject* watched, QEvent* event)
{
    // The label's events are only observed here. They are handed on to the base filter at the end,
    // so the label still handles them itself.
    if (watched == m_label) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // Made at the first press: a form of many rows need not carry a timer in each.
                if (!m_longPress) {
                    m_longPress = new QTimer(this);
                    m_longPress->setSingleShot(true);
                    m_longPress->setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
                    connect(m_longPress, &QTimer::timeout, this, &ZVFormField::_ON_LabelLongPress);
                }
                // Starting again restarts the full interval, so each press is timed from its own
                // beginning.
                m_longPress->start();
            }
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::Leave:
            // Letting go or leaving the label before the interval is over cancels the long press.
            // The timer is null until a first left press, as when only the right button was used.
            if (m_longPress)
                m_longPress->stop();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
