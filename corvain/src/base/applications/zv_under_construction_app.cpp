/*
 * Gives a page without content its body and its caption, while the derived class supplies the
 * caption's words for a language. The constructor builds the body hidden, so that a derived class
 * can add to its layout first; renderBody then closes the layout and shows it.
 */
#include "base/applications/zv_under_construction_app.h"

#include "l10n/melvane_text.h"
#include "widgets/zv_under_construction_picture.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>

ZVUnderConstructionApp::ZVUnderConstructionApp(
    const QString& key, std::optional<JsonObjectV2> parameters, QWidget* parent)
    : ZVScaffoldedApplication(key, std::move(parameters), parent)
    , m_content(new QWidget(this))
{
    m_content->setObjectName(QStringLiteral("underConstructionBody"));
    m_content->hide();
    m_bodyLayout = new QVBoxLayout(m_content);
    m_bodyLayout->setContentsMargins(40, 40, 40, 40);
    m_bodyLayout->addStretch(1);
    m_bodyLayout->addWidget(new ZVUnderConstructionPicture, 4);
}

QWidget* ZVUnderConstructionApp::renderBody()
{
    // Added only now, so that it ends up below whatever was placed under the picture.
    m_bodyLayout->addStretch(1);
    m_content->show();
    return m_content;
}

void ZVUnderConstructionApp::trace(const QLoggingCategory& logger, const char* method) const
{
    qCInfo(logger).noquote() << QString::fromLatin1(logger.categoryName()) + QLatin1Char('.') + QLatin1String(method);
}

QString ZVUnderConstructionApp::captionFor(const QWidget* context) const
{
    return captionIn(MelvaneText::of(context ? context : this).isDutch());
}

std::function<QString()> ZVUnderConstructionApp::caption(QWidget* context) const
{
    QPointer<const ZVUnderConstructionApp> self(this);
    QPointer<QWidget> where(context);
    // The caption is empty once the page is gone; with only the context gone, the page's own
    // language counts.
    return [self, where] { return self ? self->captionFor(where ? where.data() : nullptr) : QString(); };
}
