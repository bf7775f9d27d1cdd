#pragma once

#include "pkg_core_vantle/utils/event_bus.h"
#include "pkg_plumetta/elements/plumetta_object.h"

#include <QPromise>

#include <memory>

class QGraphicsProxyWidget;
class ReformatByIdAction;
class RichTextLayout;
class UpdateStaticTextByIdAction;
class ZVRichTextController;
class ZVRichTextEditor;

Q_DECLARE_LOGGING_CATEGORY(lcPlumettaText)

// Applies a static text from the properties panel to one text element: it replaces the element's text and makes
// it read-only; clearing it keeps the last value as the element's own editable text.
class PlumettaStaticTextUpdater : public QObject
{
    Q_OBJECT

public:
    PlumettaStaticTextUpdater(class PlumettaText* text, ZVRichTextController* controller);
    void _ON_UpdateStaticTextByIdAction(const UpdateStaticTextByIdAction& action);

private:
    class PlumettaText* m_text;
    ZVRichTextController* m_controller;
    EventBusSubscription m_subscription;
};

// A text element: styled text laid out by its controller inside the box less stroke width and spacing, drawn as
// the interpolated text, typed into through the styled-text editor while the model is editing. Each layout's
// results go into the shared properties, which the document writer and the PDF job read. Typing happens in the
// editor widget placed as a child item over the text area, so it zooms and turns with the element.
class PlumettaText : public PlumettaObject
{
    Q_OBJECT

public:
    PlumettaText(ElementModel* model, CanvasModel* canvasModel, QObject* parentObject, QGraphicsItem* parentItem);
    ~PlumettaText() override;

    [[nodiscard]] ZVRichTextController* controller() const { return m_controller; }
    [[nodiscard]] bool showsChildren() const override { return true; }
    // The box less stroke width and spacing on every side.
    [[nodiscard]] QRectF textArea() const;
    // The last baseline lies below the box.
    [[nodiscard]] bool isOverflowing() const;
    // Where the warning glyph of an overflowing text goes.
    [[nodiscard]] QRectF warningRect() const;
    [[nodiscard]] ZVRichTextEditor* editor() const;

    [[nodiscard]] QRectF boundingRect() const override;
    void canvasChanged() override
    {
        if (isOverflowing())
            refreshBounds();
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void _ON_ReformatByIdAction(const ReformatByIdAction& action);
    void _ON_UpdateProperties();
    [[nodiscard]] QString _ON_Interpolate(const QString& text);

    // How long after editing ends the element lays itself out again, and how long after that a reformat's
    // callback runs (ms).
    static int reformatDelay;
    static int callbackDelay;

protected:
    void modelChanged() override;

private:
    void setUp();
    void _handleEditingChanges();
    void showEditor(bool show);
    void layoutText();
    [[nodiscard]] double textHeight() const;

    ZVRichTextController* m_controller = nullptr;
    EventBusSubscription m_reformat;
    PlumettaStaticTextUpdater* m_staticText = nullptr;
    QGraphicsProxyWidget* m_proxy = nullptr;
    std::unique_ptr<RichTextLayout> m_layout;
    bool m_layoutDirty = true;
    bool m_updating = false;
    std::shared_ptr<QPromise<void>> m_firstLayout;
};
