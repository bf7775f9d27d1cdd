/*
 * Builds a message popup once, in the constructor, from its parameters, and paints its own rounded
 * background. The severity picks the icon and a colour, which the title takes over when it is
 * readable enough on that background. Details go through two tests: hasDetails() decides on the
 * copy button, and the stricter showsDetailsBlock() on the scrolling block. Copying reports
 * success through the event bus and failure in the log.
 */
#include "widgets/zv_popup.h"

#include "pkg_core/extensions/guarded_future.h"

#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"

#include <pkg_core_vantle/channels/message_channel.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_core_vantle/utils/zv_clipboard.h>
#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_melvane_api/io/local_api_event_bus.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_themes/theme/readable_color.h>
#include <pkg_widgets/decorations/zv_border_decoration.h>
#include <pkg_widgets/dialog/zv_dialog.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcZVPopup, "ZVPopup")

namespace {

constexpr int kPadding = 24;
constexpr int kMinimumWidth = 360;
constexpr int kMaximumWidth = 640;

// Plain text format makes markup in a message or in details appear as typed instead of being
// rendered. The object name is how a label can be found from outside.
QLabel* plainLabel(const QString& text, const QString& name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

ZVPopup::ZVPopup(Parameters parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(std::move(parameters))
{
    setObjectName(QStringLiteral("popup"));
    setMinimumWidth(kMinimumWidth);
    setMaximumWidth(kMaximumWidth);
    const QColor color = severityColor(m_parameters.severity);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(16);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(0);
    titleRow->addWidget(new ZVIcon(severityIcon(m_parameters.severity), color, 24), 0, Qt::AlignVCenter);
    titleRow->addSpacing(20);
    m_title = plainLabel(m_parameters.title, QStringLiteral("popupTitle"));
    // plainLabel() turns wrapping on; the title is kept on one line.
    m_title->setWordWrap(false);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(int(ZVActiveTheme::theme().textTheme.titleLarge.size));
    m_title->setFont(titleFont);
    // Amber on white cannot be read: the icon keeps the severity's colour, the title then takes the text colour.
    if (ReadableColor::contrast(color, ZVDialog::dialogBackground(ZVActiveTheme::theme()))
        >= ReadableColor::largeText) {
        QPalette titlePalette = m_title->palette();
        titlePalette.setColor(QPalette::WindowText, color);
        m_title->setPalette(titlePalette);
    }
    titleRow->addWidget(m_title, 1, Qt::AlignVCenter);
    // The placeholder details pass this test but not the one for the block, so a popup can have a
    // copy button without showing details.
    if (hasDetails(m_parameters.details)) {
        m_copyButton = new ZVCopyButton({ .onPressed = [this] { copyDetails(); } });
        m_copyButton->setObjectName(QStringLiteral("popupCopy"));
        titleRow->addWidget(m_copyButton, 0, Qt::AlignVCenter);
    }
    column->addLayout(titleRow);

    m_message = plainLabel(m_parameters.message, QStringLiteral("popupMessage"));
    column->addWidget(m_message);
    // Adding it to the popup's layout makes it a child of the popup, which then deletes it.
    if (m_parameters.extra)
        column->addWidget(m_parameters.extra, 0, Qt::AlignLeft);

    if (showsDetailsBlock(m_parameters.details)) {
        const QString& details = *m_parameters.details;
        m_detailsBlock = new QWidget;
        m_detailsBlock->setObjectName(QStringLiteral("popupDetails"));
        m_detailsBlock->setFixedHeight(detailsBlockHeight(details));
        auto* block = new QVBoxLayout(m_detailsBlock);
        block->setContentsMargins(0, detailsTopSpace, 0, 0);
        m_detailsArea = new QScrollArea;
        m_detailsArea->setObjectName(QStringLiteral("popupDetailsArea"));
        m_detailsArea->setFrameShape(QFrame::NoFrame);
        // Lets the text follow the width of the area, so that it wraps and needs to scroll just
        // vertically.
        m_detailsArea->setWidgetResizable(true);
        auto* text = plainLabel(details, QStringLiteral("popupDetailsText"));
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_detailsArea->setWidget(text);
        block->addWidget(m_detailsArea);
        column->addWidget(m_detailsBlock);
        // The block is as wide as the popup may be.
        setMinimumWidth(kMaximumWidth);
    }
}

// The ok case leaves the switch and shares the last return with values outside the enum, so a
// colour comes back in any case. severityIcon() is built the same way, and a new severity needs a
// case in both.
QColor ZVPopup::severityColor(ErrorSeverity severity)
{
    switch (severity) {
    case ErrorSeverity::error:
        return QColor::fromRgba(0xFFDC3545);
    case ErrorSeverity::warning:
        return QColor::fromRgba(0xFFFFC107);
    case ErrorSeverity::info:
        return QColor::fromRgba(0xFF2196F3);
    case ErrorSeverity::ok:
        break;
    }
    return QColor::fromRgba(0xFF198754);
}

ZVIcons ZVPopup::severityIcon(ErrorSeverity severity)
{
    switch (severity) {
    case ErrorSeverity::error:
        return ZVIcons::error;
    case ErrorSeverity::warning:
        return ZVIcons::warning;
    case ErrorSeverity::info:
        return ZVIcons::info;
    case ErrorSeverity::ok:
        break;
    }
    return ZVIcons::ok;
}

// Absent details, an empty text and "\r\n" give false. Spaces and tabs are not line breaks, so a
// text of one space gives true.
bool ZVPopup::hasDetails(const std::optional<QString>& details)
{
    if (!details)
        return false;
    return std::any_of(details->cbegin(), details->cend(),
        [](QChar c) { return c != QLatin1Char('\n') && c != QLatin1Char('\r'); });
}

bool ZVPopup::showsDetailsBlock(const std::optional<QString>& details)
{
    return hasDetails(details) && *details != QStringLiteral("Vantle\n");
}

// Two lines give 20 + 44 = 64 and nine give 20 + 198 = 218. From ten on the lines are cut to 200,
// so the block stays at 220 and scrolls. A line break at the end counts as one more line: "a\n" is
// as high as two lines. Wrapped lines are not counted.
int ZVPopup::detailsBlockHeight(const QString& details)
{
    // The empty space above comes on top of the lines: taken from them, it left one line of details 2 pixels.
    const qsizetype lines = details.split(QLatin1Char('\n')).size();
    return detailsTopSpace
        + int(std::min<qsizetype>(lines * detailsLineHeight, detailsMaximumHeight - detailsTopSpace));
}

void ZVPopup::copyDetails()
{
    // The language is read before the copying starts, so the continuation carries a plain bool and
    // does not need the popup for it.
    const bool dutch = MelvaneText::of(this).isDutch();
    guarded(this, ZVClipboard::setText(m_parameters.details.value_or(QString())))
        .then([dutch] {
            // Without a registered bus the text is still copied, but no message appears.
            if (auto* bus = ServiceRegistry::find<LocalApiEventBus>())
                bus->ErrorEventHandling.FireOk(dutch ? QStringLiteral("Gekopieerd") : QStringLiteral("Copied"));
        })
        .onFailed([](const MessageChannelError& error) {
            qCWarning(lcZVPopup).noquote() << "copying the details failed:" << error.toString();
        });
}

// The constructor measures the title's contrast against this same dialog background. If another
// colour is painted here, that test has to change with it.
void ZVPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ZVBorderDecoration::shadowRound(ZVDialog::dialogBackground(ZVActiveTheme::theme())).paint(painter, rect());
}
