#include "application/zv_unknown_app.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

ZVUnknownApp::ZVUnknownApp(QWidget* parent)
    : QWidget(parent)
    , m_caption(new QLabel(this))
{
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    m_caption->setText(caption());
}

ZVUnknownApp* ZVUnknownApp::fromMap(const QString& key, const std::optional<JsonObjectV2>&)
{
    auto* app = new ZVUnknownApp;
    app->setObjectName(key);
    return app;
}

QString ZVUnknownApp::caption() const
{
    return locale().language() == QLocale::Dutch ? QStringLiteral("Onbekende applicatie")
                                                 : QStringLiteral("Unknown application");
}

void ZVUnknownApp::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange)
        m_caption->setText(caption());
    QWidget::changeEvent(event);
}
