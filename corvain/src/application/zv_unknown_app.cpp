#include "application/zv_unknown_app.h"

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
    if (parameters)
        app->setRequestedTag(parameters->getString(QStringLiteral("componentTag")));
    return app;
}

void ZVUnknownApp::setRequestedTag(const QString& tag)
{
    m_requestedTag = tag;
    m_detail->setText(detail());
    m_detail->setVisible(!tag.isEmpty());
}

QString ZVUnknownApp::detail() const
{
    if (m_requestedTag.isEmpty())
        return {};
    return locale().language() == QLocale::Dutch ? m_requestedTag + QStringLiteral(" is nog niet beschikbaar")
                                                 : m_requestedTag + QStringLiteral(" is not available yet");
}

QString ZVUnknownApp::caption() const
{
    return locale().language() == QLocale::Dutch ? QStringLiteral("Onbekende applicatie")
                                                 : QStringLiteral("Unknown application");
}

void ZVUnknownApp::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange) {
        m_caption->setText(caption());
        m_detail->setText(detail());
    }
    QWidget::changeEvent(event);
}
