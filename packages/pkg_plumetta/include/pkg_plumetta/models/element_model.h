#pragma once

#include "pkg_pdflib_interfaces/i_token.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/vo/anchor_coords.h"
#include "pkg_plumetta/vo/element_properties.h"
#include "pkg_state_management/zv_change_notifier.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QSizeF>

class CanvasModel;

// The observable model of one canvas element. Setters change the shared properties in place, only when the value
// really differs (reals, offsets and sizes compare exactly; list properties by list identity, so a caller passes
// a new list to change one), and then notify: scripting hooks, ElementChangedEvent, listeners.
class ElementModel : public ZVChangeNotifier
{
    Q_OBJECT

public:
    // Registers in canvasModel's id map and as the last child of parent (or in the canvas's element-model list
    // without one), taking the place of a model of the same id.
    ElementModel(PlumettaEventBus* eventBus, ElementPropertiesPtr properties, CanvasModel* canvasModel,
        ElementModel* parent = nullptr);
    ~ElementModel() override;

    [[nodiscard]] const ElementPropertiesPtr& properties() const { return m_properties; }
    [[nodiscard]] ElementModel* parentModel() const { return m_parent; }
    [[nodiscard]] const QList<ElementModel*>& children() const { return m_children; }
    [[nodiscard]] CanvasModel* canvasModel() const;
    [[nodiscard]] PlumettaEventBus* eventBus() const { return m_eventBus; }
    [[nodiscard]] QString id() const { return m_properties->id; }
    [[nodiscard]] ElementType type() const { return m_properties->type; }

    // Replaces the children; listeners hear of it in a microtask, through the root navigator's context (skipped
    // while no navigator is mounted).
    void setChildren(const QList<ElementModel*>& children);
    void setChildOrder(QObject* context, const QStringList& childOrder);
    // The nearest model up from this one (itself included) that is a page.
    [[nodiscard]] ElementModel* getPage() const;
    // "ElementType.circle, <id>"
    [[nodiscard]] QString toString() const;
    // The sparse element object of this element and its subtree. Throws PlumettaFormatError past the depth limit.
    [[nodiscard]] JsonMapPtr toMap(int depth = 1) const;

    void setAngle(QObject* context, double angle);
    void setOffset(QObject* context, const QPointF& offset);
    void setSize(QObject* context, const QSizeF& size);
    void setEndAngle(QObject* context, double value);
    void setStartAngle(QObject* context, double value);
    void setRadius(QObject* context, double value);
    void setSpacing(QObject* context, double value);
    void setScale(QObject* context, double value);
    void setImageScale(QObject* context, double value);
    void setStrokeWidth(QObject* context, double value);
    void setImageAlpha(QObject* context, int value);
    void setStrokeTint(QObject* context, int value);
    void setPageCount(QObject* context, int value);
    void setPageIndex(QObject* context, int value);
    void setImageOffset(QObject* context, const QPointF& value);
    void setImageSize(QObject* context, const QSizeF& value);
    void setMediabox(QObject* context, const PdfRect& value);
    void setTrimbox(QObject* context, const PdfRect& value);
    void setName(QObject* context, const QString& value);
    void setImageId(QObject* context, const QString& value);
    void setStrokeColor(QObject* context, const QColor& value);
    void setFillColors(QObject* context, const QList<QColor>& value);
    void setFillTints(QObject* context, const QList<int>& value);
    void setImageClipMode(QObject* context, ImageClipMode value);
    void setImageFit(QObject* context, BoxFit value);
    void setLineMode(QObject* context, LineMode value);
    void setStrokeCap(QObject* context, StrokeCap value);
    void setTextAlign(QObject* context, TextAlign value);
    void setVerticalAlignment(QObject* context, VerticalAlignment value);
    void setImageIsPdf(QObject* context, bool value);
    void setUseTrimbox(QObject* context, bool value);
    void setLocked(QObject* context, bool value);
    void setLockMovementX(QObject* context, bool value);
    void setLockMovementY(QObject* context, bool value);
    void setLockRotation(QObject* context, bool value);
    void setLockScaling(QObject* context, bool value);
    void setLockSizing(QObject* context, bool value);
    void setWithMove(QObject* context, bool value);
    void setEditing(QObject* context, bool value);
    void setMoveSnap(QObject* context, const QPointF& value);
    // Switches the size handles off; never on.
    void setWithSize(QObject* context);

    [[nodiscard]] bool isEditing() const { return m_editing; }
    [[nodiscard]] QPointF moveSnap() const { return m_moveSnap; }
    // The property flag, and only while this element is selected.
    [[nodiscard]] bool withMove() const;
    [[nodiscard]] bool withSize() const;
    [[nodiscard]] bool withRotate() const;

    // Scratch state of the pointer gestures, kept for the handlers.
    QPointF pointerAnchor;
    QPointF pointerDown;
    QPointF offsetAtStart;
    QSizeF sizeAtStart;
    double angleAtStart = 0;

    // Scripting hooks, ElementChangedEvent and listeners, as after every real change.
    void notify(QObject* context);

    // This element's PDF job subtree, or null for kinds without one (PdflibPrimitives).
    [[nodiscard]] ITokenPtr toPdflib(QObject* context) const;

    // Geometry, in the parent's frame, mm.
    [[nodiscard]] QList<QPointF> getAnchorOffsets(bool recursive = true) const;
    [[nodiscard]] AnchorCoords getAnchorCoords() const;
    [[nodiscard]] QPointF getSnap(const std::optional<QList<QPointF>>& targets = std::nullopt) const;
    void keepOnPage(QObject* context);
    [[nodiscard]] bool canMoveToPage() const;
    void moveToPage(const QObject* context);
    [[nodiscard]] bool containsAllGlobalOffsets(const QList<QPointF>& points) const;
    // The corners of the rotated outline: top-left, top-right, bottom-right, bottom-left.
    [[nodiscard]] QList<QPointF> rotatedCorners() const;

    // Grids with more rows than this anchor only their first rows.
    static constexpr int MaxGridRowAnchors = 10000;

private:
    [[nodiscard]] bool isSelected() const;
    [[nodiscard]] ElementModel* findTargetPage() const;
    template <typename T, typename Same> void store(QObject* context, T& field, const T& value, Same same);

    ElementPropertiesPtr m_properties;
    QPointer<ElementModel> m_parent;
    QList<ElementModel*> m_children;
    QPointer<CanvasModel> m_canvasModel;
    QPointer<PlumettaEventBus> m_eventBus;
    bool m_editing = false;
    QPointF m_moveSnap;
};
