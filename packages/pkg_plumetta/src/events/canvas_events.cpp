/*
 * Builds the readable field text of the canvas events, with a null model or controller written as
 * "null".
 */
#include "pkg_plumetta/events/canvas_events.h"

#include "pkg_plumetta/models/element_model.h"

QString CanvasPageCountEvent::fields() const
{
    return QStringLiteral("count: ") + QString::number(count);
}

QString CanvasWithSnapChangedEvent::fields() const
{
    return QStringLiteral("snap: ") + (snap ? QStringLiteral("true") : QStringLiteral("false"));
}

ElementEvent::ElementEvent(const char* name, ElementModel* model)
    : PlumettaEvent(name)
    , model(model)
{ }

QString ElementEvent::fields() const
{
    // Tested first because the text below reads the model's properties; a null model must end
    // here.
    if (!model)
        return QStringLiteral("model: null");
    return QStringLiteral("model: ") + model->properties()->id + QStringLiteral(", ")
        + ElementTypeExtension::toText(model->properties()->type);
}

QString TextEditingControllerEvent::fields() const
{
    // The class name comes from the meta-object, so it is that of the object's runtime class.
    return QStringLiteral("controller: ")
        + (controller ? QString::fromLatin1(controller->metaObject()->className()) : QStringLiteral("null"));
}
