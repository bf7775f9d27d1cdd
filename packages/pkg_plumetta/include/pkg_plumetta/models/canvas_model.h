#pragma once

#include "pkg_core/factories/i_uuid_factory.h"
#include "pkg_pdflib_interfaces/i_token.h"
#include "pkg_plumetta/models/font_substitute.h"
#include "pkg_plumetta/vo/element_properties.h"
#include "pkg_state_management/zv_change_notifier.h"

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QList>
#include <QLoggingCategory>
#include <QPointF>
#include <QSizeF>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcCanvasModel)

class ElementModel;
class PlumettaEventBus;
class PlumettaImageProvider;

// The observable state of one canvas editor: view, gesture flags, selection, the loaded pages, the element models
// and their id map, and the caches that tell when images and texts have loaded. Loading a document builds the
// element models at once, root first, then each page and its subtree in document order; the canvas model owns
// them until the next load.
class CanvasModel : public ZVChangeNotifier
{
    Q_OBJECT

public:
    explicit CanvasModel(QObject* parent = nullptr);
    ~CanvasModel() override;

    [[nodiscard]] static IUuidFactory& uuidFactory();

    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] QPointF offset() const { return m_offset; }
    [[nodiscard]] bool enabled() const { return m_enabled; }
    [[nodiscard]] bool sizing() const { return m_sizing; }
    [[nodiscard]] bool moving() const { return m_moving; }
    [[nodiscard]] bool rotating() const { return m_rotating; }
    [[nodiscard]] QSizeF layoutSize() const { return m_layoutSize; }
    [[nodiscard]] bool skipLayout() const { return m_skipLayout; }
    [[nodiscard]] bool withSnap() const { return m_withSnap; }
    [[nodiscard]] Qt::CursorShape cursor() const { return m_cursor; }
    [[nodiscard]] QSizeF pageLayoutBox() const { return m_pageLayoutBox; }
    [[nodiscard]] QPointF panAnchor() const { return m_panAnchor; }
    [[nodiscard]] const QStringList& availableFonts() const { return m_availableFonts; }
    // insertion-ordered
    [[nodiscard]] const QList<ElementModel*>& selected() const { return m_selected; }
    [[nodiscard]] bool isSelected(const ElementModel* model) const;
    // The page records of the loaded document, in order.
    [[nodiscard]] const QList<ElementPropertiesPtr>& pageWidgets() const { return m_pages; }
    [[nodiscard]] const QList<ElementModel*>& elementModels() const { return m_elementModels; }
    [[nodiscard]] ElementModel* root() const { return m_elementModels.isEmpty() ? nullptr : m_elementModels.first(); }
    [[nodiscard]] ElementModel* modelById(const QString& id) const { return m_idMap.value(id); }
    // The id map's models in registration order (a replaced id keeps its place).
    [[nodiscard]] QList<ElementModel*> idMapModels() const;
    [[nodiscard]] qsizetype idMapSize() const { return m_idMap.size(); }
    [[nodiscard]] bool isEmpty() const { return m_elementModels.isEmpty(); }
    [[nodiscard]] bool isNotEmpty() const { return !isEmpty(); }
    [[nodiscard]] bool isEditing() const;
    [[nodiscard]] QStringList getDocumentColors() const;

    void setScale(QObject* context, double scale);
    void setOffset(QObject* context, const QPointF& offset);
    void setEnabled(QObject* context, bool enabled);
    void setMoving(QObject* context, bool moving);
    void setSizing(QObject* context, bool sizing);
    void setRotating(QObject* context, bool rotating);
    void setCursor(QObject* context, Qt::CursorShape cursor);
    void setLayoutSize(QObject* context, const QSizeF& size);
    void setSkipLayout(QObject* context);
    // Fires CanvasWithSnapChangedEvent on the bus provided above context.
    void setWithSnap(QObject* context, bool withSnap);
    void setAvailableFonts(QObject* context, const QStringList& fonts);
    void setSelected(QObject* context, const QList<ElementModel*>& selected);
    // Listeners hear of it in a microtask, without the scripting hooks.
    void setElementModels(const QList<ElementModel*>& models);
    void setPanAnchor(const QPointF& anchor) { m_panAnchor = anchor; }
    void setPageLayoutBox(const QSizeF& box) { m_pageLayoutBox = box; }

    // Registers a model under its id, replacing the one registered before.
    void registerModel(ElementModel* model);
    // Drops every reference to a model that is going away.
    void forget(ElementModel* model);

    // Image loads and text layouts of the loaded document, keyed by "<image id>:<page index>" and by text id.
    QHash<QString, QFuture<std::optional<QImage>>> imageFutures;
    QHash<QString, QImage> images;
    QHash<QString, QFuture<void>> textLayouts;
    [[nodiscard]] static QString imageKey(const QString& imageId, int pageIndex);
    // The pending load of that page, asked of the provider once per key; its image lands in images when it
    // arrives. A failed load stays pending-failed and is not asked again while the cache holds it.
    QFuture<std::optional<QImage>> loadImage(
        PlumettaImageProvider& provider, const QString& imageId, int pageIndex, int pageCount);

    // The document; with view state it carries zoom, pan, snapping and the skip-layout flag.
    [[nodiscard]] JsonMapPtr toMap(bool withState = false) const;
    // Loads a document of type "plumetta" (an empty map gives an empty canvas; any other type is ignored) and
    // notifies. A format error leaves the model as it was and is thrown as PlumettaFormatError.
    void fromMap(QObject* context, const JsonMapPtr& map);
    // Loads the legacy objects under "fabric"; a map without that key is ignored. Errors as fromMap.
    void fromFabric(QObject* context, const JsonMapPtr& map);

    // The element factory: one record per object whose type is a real element kind, in order.
    [[nodiscard]] static QList<ElementPropertiesPtr> parsePlumettaElements(
        const JsonList& elements, int depth, const QString& parentId = {});
    // The legacy factory; parent is the legacy parent object (empty at the top level).
    [[nodiscard]] static QList<ElementPropertiesPtr> parseFabricElements(
        const JsonMap& parent, const JsonList& objects, int depth = 2);

    // The font families that the legacy text import may pick, sorted; by default the families known to the
    // font database while a GUI application runs.
    static void setFontFamilySource(std::function<QStringList()> source);
    [[nodiscard]] static QStringList fontFamilies();

    // Scripting hooks (before render now, after render after the frame), then the listeners.
    void notify(QObject* context);

    // The PDF job of the whole canvas: the Pdflib root with its document, resources first, then one page token per
    // page. availableFonts are the font files the renderer can load; a face without a file of its own is printed
    // with another face of its family, or else with Arial, and substitutes, when given, lists those the text flows
    // use. Throws what an element conversion throws (no image provider, an image without a file name).
    [[nodiscard]] ITokenPtr toPdflib(
        QObject* context, const QStringList& availableFonts, QList<FontSubstitute>* substitutes = nullptr) const;
    [[nodiscard]] QList<ITokenPtr> _pdflibFonts(
        const QStringList& availableFonts, QList<FontSubstitute>* substitutes = nullptr) const;
    [[nodiscard]] QList<ITokenPtr> _pdflibColors() const;
    // Insertion-ordered, from a document map and all its elements.
    [[nodiscard]] static QStringList _collectUsedFonts(const JsonMap& document);
    [[nodiscard]] static QStringList _collectUsedColors(const JsonMap& document);

private:
    void reset();
    void buildElementModels(PlumettaEventBus* bus);
    void buildSubtree(PlumettaEventBus* bus, const ElementPropertiesPtr& properties, ElementModel* parent);

    double m_scale = 1;
    QPointF m_offset;
    bool m_enabled = true;
    bool m_sizing = false;
    bool m_moving = false;
    bool m_rotating = false;
    QList<ElementModel*> m_selected;
    QSizeF m_layoutSize;
    bool m_skipLayout = false;
    bool m_withSnap = true;
    Qt::CursorShape m_cursor = Qt::ArrowCursor;
    QList<ElementPropertiesPtr> m_pages;
    QList<ElementModel*> m_elementModels;
    QSizeF m_pageLayoutBox;
    QHash<QString, ElementModel*> m_idMap;
    QStringList m_idOrder;
    QPointF m_panAnchor;
    QStringList m_availableFonts;
    // every model built by the current load, duplicates that lost their place included
    std::vector<std::unique_ptr<ElementModel>> m_built;
};
