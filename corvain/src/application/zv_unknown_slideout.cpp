#include "application/zv_unknown_slideout.h"

#include "pkg_core/extensions/core_functions.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

ZVUnknownSlideout::ZVUnknownSlideout(const QString& payload, QWidget* parent)
    : QWidget(parent)
    , m_text(new QPlainTextEdit(this))
{
    m_text->setObjectName(QStringLiteral("payload"));
    m_text->setReadOnly(true);
    m_text->setPlainText(looksLikeJson(payload) ? JsonObjectV2::fromJsonString(payload).toString(2) : payload);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
}

ZVUnknownSlideout* ZVUnknownSlideout::fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    QString payload;
    if (parameters)
        payload = parameters->getString(QStringLiteral("payload"));
    auto* slideout = new ZVUnknownSlideout(payload);
    slideout->setObjectName(key);
    return slideout;
}

QString ZVUnknownSlideout::shownText() const
{
    return m_text->toPlainText();
}
