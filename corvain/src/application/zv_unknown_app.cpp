/*
 * Puts a placeholder in place of a requested application: two centred labels, one with that
 * application's name and one saying that it is not available yet. The constructor reads the tag
 * and unique of the request from the launch parameters, showTexts() derives both labels from them,
 * and buildWhenPlaced() comes last. setRequestedTag() and a change of language go through
 * showTexts() again. Launched beside another application, it also gets a Close button, which asks
 * for its stop over the local event bus.
 */
#include "application/zv_unknown_app.h"

#include "application/zv_application_names.h"
#include "core/io/local_event_bus.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <QEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVUnknownApp, "ZVUnknownApp", QtWarningMsg)

namespace {

const QString ownTag = QStringLiteral("zv-unknown-app");

} // namespace

ZVUnknownApp::ZVUnknownApp(const QString& key, std::optional<JsonObjectV2> parameters, QWidget* parent)
    : ZVUnderConstructionApp(key, parameters, parent)
    , m_caption(new QLabel)
    , m_detail(new QLabel)
{
    if (key.isEmpty())
        setObjectName(QStringLiteral("unknownApp"));
    trace(lcZVUnknownApp(), "initState");
    m_caption->setObjectName(QStringLiteral("caption"));
    m_detail->setObjectName(QStringLiteral("detail"));
    for (QLabel* label : { m_caption, m_detail }) {
        // A name with markup characters in it is shown as written, not rendered as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        bodyLayout()->addWidget(label);
    }
    m_detail->hide();
    // Launched as the stand-in of another application, the info names that one.
    if (parameters) {
        m_requestedUnique = parameters->getString(QStringLiteral("componentUnique"));
        const QString tag = parameters->getString(QStringLiteral("componentTag"));
        // Its own tag names no other application and counts as no request: the tag becomes empty,
        // detail() returns nothing and the second line stays hidden.
        m_requestedTag = tag == ownTag ? QString() : tag;
        // A side panel has no tab to close it by: Close, and Escape with it, are its way out.
        if (!parameters->getString(QStringLiteral("parentId")).isEmpty()) {
            // Only created here; renderBody() puts it into the layout, below the two labels added
            // above.
            m_close = new ZVCloseButton({ .onPressed = [this] { _ON_CloseClick(); }, .showLabel = true });
            m_close->setObjectName(QStringLiteral("closeButton"));
        }
    }
    // Reads m_requestedTag and m_requestedUnique, so it has to follow the block that fills them.
    showTexts();
    buildWhenPlaced();
}

QWidget* ZVUnknownApp::renderBody()
{
    QWidget* body = ZVUnderConstructionApp::renderBody();
    if (m_close)
        bodyLayout()->addWidget(m_close, 0, Qt::AlignRight);
    return body;
}

void ZVUnknownApp::_ON_CloseClick()
{
    trace(lcZVUnknownApp(), "_ON_CloseClick");
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(id());
}

ZVUnknownApp* ZVUnknownApp::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

ZVUnknownApp* ZVUnknownApp::fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVUnknownApp(key, parameters);
}

void ZVUnknownApp::setRequestedTag(const QString& tag)
{
    // The same rule as in the constructor. m_requestedUnique keeps the value from the launch, and
    // both go into the name lookup.
    m_requestedTag = tag == ownTag ? QString() : tag;
    showTexts();
}

void ZVUnknownApp::showTexts()
{
    m_caption->setText(caption());
    m_detail->setText(detail());
    m_detail->setVisible(!m_requestedTag.isEmpty());
}

bool ZVUnknownApp::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

QString ZVUnknownApp::detail() const
{
    if (m_requestedTag.isEmpty())
        return {};
    const bool dutch = isDutch();
    // The user knows the application by its name, never by its tag.
    const std::optional<QString> name = ZVApplicationNames::nameOf(m_requestedTag, m_requestedUnique, dutch);
    if (dutch)
        return name ? *name + QStringLiteral(" is nog niet beschikbaar")
                    : QStringLiteral("Deze applicatie is nog niet beschikbaar");
    return name ? *name + QStringLiteral(" is not available yet")
                : QStringLiteral("This application is not available yet");
}

QString ZVUnknownApp::captionIn(bool dutch) const
{
    if (const std::optional<QString> name = ZVApplicationNames::nameOf(m_requestedTag, m_requestedUnique, dutch))
        return *name;
    return dutch ? QStringLiteral("Onbekende applicatie") : QStringLiteral("Unknown application");
}

void ZVUnknownApp::changeEvent(QEvent* event)
{
    // The labels hold finished strings, so a new language shows up only when they are computed
    // again.
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange)
        showTexts();
    ZVUnderConstructionApp::changeEvent(event);
}
