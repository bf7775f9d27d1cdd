/*
 * Defines the messages that ask a canvas to do something, told apart by their C++ type. An action
 * is built with its data, which sits in const public members, and the receiver reads it from
 * there; nothing here carries out a command. The shared base supplies the text prefix, and a class
 * that wants its data in the text form overrides fields(). Most actions carry no data and come
 * from one macro; those aimed at one element share a base that holds its id.
 */
#pragma once

#include "pkg_core/vo/json_value.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"

#include <QStringList>

#include <functional>

// Commands to a canvas; text forms begin with "action: ".
class PlumettaAction : public PlumettaMessage
{
protected:
    // Callers in this header pass string literals, so the pointer stays valid for the whole run. A
    // name built at run time would carry no such guarantee.
    explicit PlumettaAction(const char* name)
        : PlumettaMessage("action: ", name)
    { }
};

// #Name turns the class name into the text name, so the two can't drift apart: AddGridAction reads
// "action: AddGridAction()". Only for actions without data.
#define PLUMETTA_PLAIN_ACTION(Name)                                                                                 \
    class Name final : public PlumettaAction                                                                       \
    {                                                                                                              \
    public:                                                                                                        \
        Name()                                                                                                     \
            : PlumettaAction(#Name)                                                                                \
        { }                                                                                                        \
    };

// No semicolon follows these lines because the macro body already ends in one.
// ReloadAndSelectByIdAction and UnselectByIdAction are plain as well: they carry no id for the
// receiver to read.
PLUMETTA_PLAIN_ACTION(AddCircleAction)
PLUMETTA_PLAIN_ACTION(AddEllipseAction)
PLUMETTA_PLAIN_ACTION(AddGridAction)
PLUMETTA_PLAIN_ACTION(AddImageAction)
PLUMETTA_PLAIN_ACTION(AddLineAction)
PLUMETTA_PLAIN_ACTION(AddPageAction)
PLUMETTA_PLAIN_ACTION(AddPlaceholderAction)
PLUMETTA_PLAIN_ACTION(AddRectangleAction)
PLUMETTA_PLAIN_ACTION(AddTextAction)
PLUMETTA_PLAIN_ACTION(AddTriangleAction)
PLUMETTA_PLAIN_ACTION(CanvasToggleZoomAction)
PLUMETTA_PLAIN_ACTION(ClearCanvasAction)
PLUMETTA_PLAIN_ACTION(CloseFabAction)
PLUMETTA_PLAIN_ACTION(GroupElementsAction)
PLUMETTA_PLAIN_ACTION(LowerElementsAction)
PLUMETTA_PLAIN_ACTION(LowerElementsToBottomAction)
PLUMETTA_PLAIN_ACTION(QueryCanvasWithSnapAction)
PLUMETTA_PLAIN_ACTION(RaiseElementsAction)
PLUMETTA_PLAIN_ACTION(RaiseElementsToTopAction)
PLUMETTA_PLAIN_ACTION(ReloadAction)
PLUMETTA_PLAIN_ACTION(ReloadAndSelectByIdAction)
PLUMETTA_PLAIN_ACTION(RemoveElementsAction)
PLUMETTA_PLAIN_ACTION(RemovePageAction)
PLUMETTA_PLAIN_ACTION(RestoreImageAspectRatioAction)
PLUMETTA_PLAIN_ACTION(StraightenElementsAction)
PLUMETTA_PLAIN_ACTION(UnselectAllAction)
PLUMETTA_PLAIN_ACTION(UnselectByIdAction)

#undef PLUMETTA_PLAIN_ACTION

// value: the zoom step added to the scale. Its text form is "action: ZoomAction()".
class CanvasZoomAction final : public PlumettaAction
{
public:
    explicit CanvasZoomAction(double value)
        : PlumettaAction("ZoomAction")
        , value(value)
    { }
    // A signed step, not a target scale: at scale 1.5 a value of -0.25 leads to 1.25. No range is
    // enforced here.
    const double value;
};

// A document map to load; its text form ends in "json))".
class LoadAction final : public PlumettaAction
{
public:
    explicit LoadAction(JsonMapPtr json)
        : PlumettaAction("LoadAction")
        , json(std::move(json))
    { }
    const JsonMapPtr json;

protected:
    // The closing bracket inside this string adds to the one that ends every text form, hence the
    // double bracket; the map's content isn't printed.
    [[nodiscard]] QString fields() const override { return QStringLiteral("json: json)"); }
};

// The legacy map {"fabric": object list}.
class ConvertAction final : public PlumettaAction
{
public:
    explicit ConvertAction(JsonMapPtr json)
        : PlumettaAction("ConvertAction")
        , json(std::move(json))
    { }
    // Same pointer type as in LoadAction, so only the action's type tells a receiver that this map
    // has the legacy layout.
    const JsonMapPtr json;

protected:
    [[nodiscard]] QString fields() const override { return QStringLiteral("json: json)"); }
};

// callback: given the ids of the new elements
class DuplicateElementsAction final : public PlumettaAction
{
public:
    explicit DuplicateElementsAction(std::function<void(const QStringList&)> callback)
        : PlumettaAction("DuplicateElementsAction")
        , callback(std::move(callback))
    { }
    const std::function<void(const QStringList&)> callback;
};

// callback: called once every text is laid out
class ReformatAction final : public PlumettaAction
{
public:
    explicit ReformatAction(std::function<void()> callback)
        : PlumettaAction("ReformatAction")
        , callback(std::move(callback))
    { }
    // Left out of the text form, since fields() isn't overridden here.
    const std::function<void()> callback;
};

// An action about one element, named by id; the text form shows the id.
class IdAction : public PlumettaAction
{
public:
    const QString id;

protected:
    // Protected, so an id action exists only as one of the derived kinds. In the initialiser, the
    // inner id is the parameter and the outer one the member.
    IdAction(const char* name, QString id)
        : PlumettaAction(name)
        , id(std::move(id))
    { }
    // With id "a1", EditByIdAction reads "action: EditByIdAction(id: a1)". Derived classes inherit
    // this, so further members they add don't show up.
    [[nodiscard]] QString fields() const override { return QStringLiteral("id: ") + id; }
};

class EditByIdAction final : public IdAction
{
public:
    explicit EditByIdAction(QString id)
        : IdAction("EditByIdAction", std::move(id))
    { }
};

class ReformatByIdAction final : public IdAction
{
public:
    ReformatByIdAction(QString id, std::function<void()> callback)
        : IdAction("ReformatByIdAction", std::move(id))
        , callback(std::move(callback))
    { }
    const std::function<void()> callback;
};

class SelectByIdAction final : public IdAction
{
public:
    explicit SelectByIdAction(QString id)
        : IdAction("SelectByIdAction", std::move(id))
    { }
};

class SelectByIdAfterCanvasLoadAction final : public IdAction
{
public:
    explicit SelectByIdAfterCanvasLoadAction(QString id)
        : IdAction("SelectByIdAfterCanvasLoadAction", std::move(id))
    { }
};

// id: the group's id
class UngroupElementsByIdAction final : public IdAction
{
public:
    explicit UngroupElementsByIdAction(QString id)
        : IdAction("UngroupElementsByIdAction", std::move(id))
    { }
};

// text: empty when the dialog was left without a value
class UpdateStaticTextByIdAction final : public IdAction
{
public:
    UpdateStaticTextByIdAction(QString id, QString text)
        : IdAction("UpdateStaticTextByIdAction", std::move(id))
        , text(std::move(text))
    { }
    // Empty is a meaningful value, not an error: it clears the static text, and the element keeps
    // its last value as editable text.
    const QString text;
};

class WithSnapAction final : public PlumettaAction
{
public:
    explicit WithSnapAction(bool withSnap)
        : PlumettaAction("WithSnapAction")
        , withSnap(withSnap)
    { }
    const bool withSnap;

protected:
    [[nodiscard]] QString fields() const override
    {
        // The brackets around the conditional are needed because + binds tighter than ?:.
        return QStringLiteral("withSnap: ") + (withSnap ? QStringLiteral("true") : QStringLiteral("false"));
    }
};
