/*
 * Registers a widget creator under the class's tag, through which the factory obtains the screen
 * by way of create, fromMap and the constructor; the base class supplies the rest.
 */
#include "base/applications/zv_knowledge_base_app.h"

#include "core/factories/zv_widget_factory.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVKnowledgeBaseApp, "ZVKnowledgeBaseApp", QtWarningMsg)

namespace {

// Initialising this constant performs the registration during static initialisation, so nothing
// has to call it by name.
const bool zvKnowledgeBaseAppRegistered = ZVWidgetFactory::registerCreator(QString::fromLatin1(ZVKnowledgeBaseApp::tag),
    [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVKnowledgeBaseApp::create(key, parameters);
    });

} // namespace

ZVKnowledgeBaseApp::ZVKnowledgeBaseApp(const QString& key, std::optional<JsonObjectV2> parameters, QWidget* parent)
    : ZVUnderConstructionApp(key, std::move(parameters), parent)
{
    // The object name is set here just for an empty key.
    if (key.isEmpty())
        setObjectName(QStringLiteral("knowledgeBaseApp"));
    trace(lcZVKnowledgeBaseApp(), "initState");
    buildWhenPlaced();
}

ZVKnowledgeBaseApp* ZVKnowledgeBaseApp::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

// The new screen has no parent, so the caller must place or delete it.
ZVKnowledgeBaseApp* ZVKnowledgeBaseApp::fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVKnowledgeBaseApp(key, parameters);
}

QString ZVKnowledgeBaseApp::captionIn(bool dutch) const
{
    return dutch ? QStringLiteral("Kennisbank") : QStringLiteral("Knowledgebase");
}
