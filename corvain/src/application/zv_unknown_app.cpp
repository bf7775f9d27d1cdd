#include "application/zv_unknown_app.h"

#include "application/zv_application_names.h"

#include <QPointer>

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

ZVUnknownApp::ZVUnknownApp(QWidget* parent)
    : QWidget(parent)
    , m_caption(new QLabel(this))
    , m_detail(new QLabel(this))
{
    m_detail->setObjectName(QStringLiteral("detail"));
    m_detail->setTextFormat(Qt::PlainText);
    m_detail->setAlignment(Qt::AlignCenter);
    m_detail->hide();
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_caption);
    layout->addWidget(m_detail);
    layout->addStretch(1);
    m_caption->setText(caption());
}

ZVUnknownApp* ZVUnknownApp::fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    auto* app = new ZVUnknownApp;
    app->setObjectName(key);
    if (parameters) {
        app->m_id = parameters->getString(QStringLiteral("componentId"));
        app->m_requestedUnique = parameters->getString(QStringLiteral("componentUnique"));
        app->setRequestedTag(parameters->getString(QStringLiteral("componentTag")));
    }
    return app;
}

void ZVUnknownApp::setRequestedTag(const QString& tag)
{
    m_requestedTag = tag;
    m_caption->setText(caption());
    m_detail->setText(detail());
    m_detail->setVisible(!tag.isEmpty());
}

bool ZVUnknownApp::isDutch() const
{
    return locale().language() == QLocale::Dutch;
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

QString ZVUnknownApp::caption() const
{
    return captionIn(isDutch());
}

std::function<QString()> ZVUnknownApp::caption(QWidget* context) const
{
    QPointer<const ZVUnknownApp> self(this);
    QPointer<QWidget> where(context);
    return [self, where] {
        if (!self)
            return QString();
        const QWidget* reference = where ? where.data() : self.data();
        return self->captionIn(reference->locale().language() == QLocale::Dutch);
    };
}

void ZVUnknownApp::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange) {
        m_caption->setText(caption());
        m_detail->setText(detail());
    }
    QWidget::changeEvent(event);
}
