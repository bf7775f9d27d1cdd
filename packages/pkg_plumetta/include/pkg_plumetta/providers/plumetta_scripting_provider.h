#pragma once

#include <QObject>

class CanvasModel;

// Render hooks through which a host adjusts the document on every change of an element or of the canvas. At most
// one is provided above a canvas.
class PlumettaScriptingProvider : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Called synchronously on every real change, before the model's listeners hear of it.
    virtual void onBeforeRender(QObject* context, CanvasModel& canvasModel) = 0;
    // Called after the frame that follows such a change.
    virtual void onAfterRender() = 0;
};
