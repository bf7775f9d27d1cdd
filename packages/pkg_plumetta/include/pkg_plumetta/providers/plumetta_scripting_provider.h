#pragma once

#include <QObject>
#include <QString>

class CanvasModel;

// Render hooks through which a host adjusts the document on every change of an element or of the canvas. At most
// one is provided above a canvas. The two scripts are ready for implementations to call from their hooks.
class PlumettaScriptingProvider : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Called synchronously on every real change, before the model's listeners hear of it.
    virtual void onBeforeRender(QObject* context, CanvasModel& canvasModel) = 0;
    // Called after the frame that follows such a change.
    virtual void onAfterRender() = 0;

    // The old-price strike-through: a diagonal line (named prijsLijnId) over a price set as a euro text and a cent
    // text, which are aligned to it; the line can then no longer be moved or sized by hand. Elements are found by
    // name, the first registered match counts; nothing happens while one is missing or the texts are not laid out.
    static void doPrijsDoorhaling(QObject* context, CanvasModel& canvasModel,
        const QString& prijsEurosId = QStringLiteral("prijsEuros"),
        const QString& prijsCentenId = QStringLiteral("prijsCenten"),
        const QString& prijsLijnId = QStringLiteral("prijsLijn"));
    // A demonstration: every placeholder's first fill colour gets an alpha from its top's height on its parent.
    // Changed in place, without notifying, so it shows with the rebuild under way.
    static void doDemoTransparentPlaceholder(CanvasModel& canvasModel);
};
