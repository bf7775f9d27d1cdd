#pragma once

#include "pkg_core/vo/json_value.h"
#include "pkg_plumetta/vo/element_properties.h"

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QSizeF>
#include <QStringList>

#include <optional>

class CanvasModel;
class ElementModel;
class PlumettaEventBus;

Q_DECLARE_LOGGING_CATEGORY(lcSelectionController)

// Every change of a canvas's selection: single and multiple selection, the temporary selection container that wraps
// siblings on one page, groups made from it and dissolved again. Structural changes are applied to the element
// models and made visible by reloading the canvas from its own document map; the new selection follows that reload.
// It holds no state besides the canvas model and the bus; its QObject side only owns the one-shot waits for a load.
class SelectionController : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* ContainerId = "container";

    SelectionController(CanvasModel* canvasModel, PlumettaEventBus* eventBus, QObject* parent = nullptr);

    [[nodiscard]] CanvasModel* canvasModel() const { return m_canvas; }

    void select(QObject* context, ElementModel* element);
    void unselect(QObject* context, ElementModel* element);
    void unselectAll(QObject* context);
    void selectById(QObject* context, const QString& id);
    // true when no page is selected
    [[nodiscard]] bool selectionNotContainsType() const;
    // Turns the selection container into a group with a new id, reloads and selects it; none without a container.
    std::optional<QString> group(QObject* context);
    // Puts the children of a container or group back on its page, where and as turned as they were seen; no reload.
    void unwrapContainer(QObject* context, ElementModel* container);
    void _unwrapContainer(QObject* context, ElementModel* container);

    void _updateMultipleSelection(QObject* context);
    void _wrapInitialMultipleSelection(QObject* context);
    void _wrapExtendedMultipleSelection(QObject* context);
    [[nodiscard]] static ElementPropertiesPtr _createContainerProps(QPointF offset, QSizeF size, bool withRotate);
    void _selectIdAfterCanvasLoad(const QString& id);
    void _selectIdsAfterCanvasLoad(const QStringList& ids);

    // The stacking order: the selected element among its siblings, or a multiple selection's elements within the page
    // order recorded when they were wrapped; then the canvas is reloaded and the same elements selected again.
    enum class StackingMove
    {
        up,
        down,
        top,
        bottom
    };
    void raiseElements(QObject* context);
    void lowerElements(QObject* context);
    void raiseElementsToTop(QObject* context);
    void lowerElementsToBottom(QObject* context);
    // Orders the element's parent's children by its childOrder, clears that, reloads.
    void _updateChildOrder(QObject* context, ElementModel* element);
    // order with ids moved as told; an id that order does not hold stays out of it.
    [[nodiscard]] static QStringList reordered(StackingMove move, const QStringList& ids, QStringList order);

    // The canvas document with view state, through JSON text, as a LoadAction.
    void reloadWithState();

private:
    void restack(QObject* context, StackingMove move);
    [[nodiscard]] JsonMapPtr containerMap(
        const ElementPropertiesPtr& props, const QList<ElementModel*>& children, const ElementModel* page) const;
    static bool appendToPage(const JsonMapPtr& document, const QString& pageId, const JsonMapPtr& map);

    QPointer<CanvasModel> m_canvas;
    QPointer<PlumettaEventBus> m_bus;
};

namespace SelectionGeometry {

// Where a child of a (possibly turned) container lies on the container's parent: its offset there and its angle.
struct Placement
{
    QPointF offset;
    double angle = 0;
};
[[nodiscard]] Placement released(const ElementProperties& container, const ElementProperties& child);

} // namespace SelectionGeometry
