/*
 * Defines the messages that report canvas happenings over the event bus. The constructor of a
 * concrete event passes its own class name through PlumettaEvent to PlumettaMessage, which builds
 * the text form from it. What a listener may read sits in public const members filled at
 * construction, so no handler can alter them for the next one. Objects are held through QPointer,
 * which turns null once the object is destroyed, so a listener that keeps an event has to check
 * before use.
 */
#pragma once

#include "pkg_plumetta/events/plumetta_event_bus.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class ElementModel;

// Announcements of what happened on a canvas; text forms begin with "event:  " (two blanks).
class PlumettaEvent : public PlumettaMessage
{
protected:
    // PlumettaMessage stores this pointer without copying the characters, so they must outlive the
    // event; the classes below pass string literals, which last as long as the program. Renaming a
    // class means changing its literal by hand too.
    explicit PlumettaEvent(const char* name)
        : PlumettaMessage("event:  ", name)
    { }
};

class CanvasDoubleTapEvent final : public PlumettaEvent
{
public:
    CanvasDoubleTapEvent()
        : PlumettaEvent("CanvasDoubleTapEvent")
    { }
};

class CanvasLoadReadyEvent final : public PlumettaEvent
{
public:
    CanvasLoadReadyEvent()
        : PlumettaEvent("CanvasLoadReadyEvent")
    { }
};

class CanvasPageCountEvent final : public PlumettaEvent
{
public:
    explicit CanvasPageCountEvent(int count)
        : PlumettaEvent("CanvasPageCountEvent")
        , count(count)
    { }
    const int count;

protected:
    // Without this override the base's empty string would be used and the count would be missing
    // from the text form.
    [[nodiscard]] QString fields() const override;
};

class CanvasPointerUpEvent final : public PlumettaEvent
{
public:
    CanvasPointerUpEvent()
        : PlumettaEvent("CanvasPointerUpEvent")
    { }
};

class CanvasTapEvent final : public PlumettaEvent
{
public:
    CanvasTapEvent()
        : PlumettaEvent("CanvasTapEvent")
    { }
};

class CanvasWithSnapChangedEvent final : public PlumettaEvent
{
public:
    explicit CanvasWithSnapChangedEvent(bool snap)
        : PlumettaEvent("CanvasWithSnapChangedEvent")
        , snap(snap)
    { }
    const bool snap;

protected:
    [[nodiscard]] QString fields() const override;
};

// color: six upper-case hex digits red, green, blue, or "transparent"
class ColorSelectedEvent final : public PlumettaEvent
{
public:
    // In the initialiser the moved value is the parameter, not the member of the same name. The
    // colour stays out of toString(), as this class does not override fields().
    explicit ColorSelectedEvent(QString color)
        : PlumettaEvent("ColorSelectedEvent")
        , color(std::move(color))
    { }
    const QString color;
};

class DocumentColorsEvent final : public PlumettaEvent
{
public:
    explicit DocumentColorsEvent(QStringList colors)
        : PlumettaEvent("DocumentColorsEvent")
        , colors(std::move(colors))
    { }
    const QStringList colors;
};

// An event about one element; its text form names the element's id and type.
class ElementEvent : public PlumettaEvent
{
public:
    const QPointer<ElementModel> model;

protected:
    // Defined outside the header because QPointer must see that ElementModel is a QObject, and
    // here it is only forward declared; the subclasses merely hand the raw pointer on.
    ElementEvent(const char* name, ElementModel* model);
    [[nodiscard]] QString fields() const override;
};

class ElementChangedEvent final : public ElementEvent
{
public:
    explicit ElementChangedEvent(ElementModel* model)
        : ElementEvent("ElementChangedEvent", model)
    { }
};

class ElementMovingEvent final : public ElementEvent
{
public:
    explicit ElementMovingEvent(ElementModel* model)
        : ElementEvent("ElementMovingEvent", model)
    { }
};

class ElementRotatingEvent final : public ElementEvent
{
public:
    explicit ElementRotatingEvent(ElementModel* model)
        : ElementEvent("ElementRotatingEvent", model)
    { }
};

class ElementSelectedEvent final : public ElementEvent
{
public:
    explicit ElementSelectedEvent(ElementModel* model)
        : ElementEvent("ElementSelectedEvent", model)
    { }
};

class ElementSizingEvent final : public ElementEvent
{
public:
    explicit ElementSizingEvent(ElementModel* model)
        : ElementEvent("ElementSizingEvent", model)
    { }
};

class ElementUnselectedEvent final : public ElementEvent
{
public:
    explicit ElementUnselectedEvent(ElementModel* model)
        : ElementEvent("ElementUnselectedEvent", model)
    { }
};

// Carries no model, so a listener learns that elements went but not which ones.
class ElementsRemovedEvent final : public PlumettaEvent
{
public:
    ElementsRemovedEvent()
        : PlumettaEvent("ElementsRemovedEvent")
    { }
};

class ReformatReadyEvent final : public PlumettaEvent
{
public:
    ReformatReadyEvent()
        : PlumettaEvent("ReformatReadyEvent")
    { }
};

// controller: the styled-text controller of the text being edited, or null when editing ended
class TextEditingControllerEvent final : public PlumettaEvent
{
public:
    explicit TextEditingControllerEvent(QObject* controller)
        : PlumettaEvent("TextEditingControllerEvent")
        , controller(controller)
    { }
    // Also turns null when the controller is destroyed, so an event kept for later no longer tells
    // that case from the end of editing.
    const QPointer<QObject> controller;

protected:
    [[nodiscard]] QString fields() const override;
};
