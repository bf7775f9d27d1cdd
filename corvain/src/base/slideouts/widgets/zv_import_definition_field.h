#pragma once

#include "widgets/circular_buttons/zv_circular_button.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "core/metadata/metadata_editor_parameters.h"
#include "core/metadata/zv_metadata_container_mode.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_vantle_flux/zv_stream.h"

#include <QFuture>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
class ZVDelayedBuilder;
class ZVImportDefinitionTransformation;

// The card of one field entry of an import definition: column, field name, type, value and flags in a form of six
// client-side definitions, the entry's transformations below it and, in edit mode, transform, duplicate and remove
// buttons. It writes into the very entry object of its owner's list.
class ZVImportDefinitionField : public QWidget
{
    Q_OBJECT

public:
    struct Parameters
    {
        ZVMetadataContainerMode mode = ZVMetadataContainerMode::edit;
        JsonObjectV2 field;
        std::function<void()> onRemove {};
        std::function<void()> onDuplicate {};
        // Given the screen position of the transform button's top-left corner.
        std::function<void(QPoint)> onTransform {};
        // The user changed the entry or one of its transformations.
        std::function<void()> onChanged {};
        bool disabled = false;
    };

    explicit ZVImportDefinitionField(Parameters parameters, QWidget* parent = nullptr);
    ~ZVImportDefinitionField() override;

    [[nodiscard]] const JsonObjectV2& field() const { return m_parameters.field; }
    [[nodiscard]] ZVMetadataContainer* form() const { return m_form; }
    [[nodiscard]] QList<ZVImportDefinitionTransformation*> transformations() const;
    [[nodiscard]] ZVCircularTransformButton* transformButton() const { return m_transform; }

    [[nodiscard]] static QString _transformFieldType(const JsonValue& type);
    // Names of the parentless definitions of the store that contain the text (case-sensitive); none for a complete
    // name that nothing else contains.
    [[nodiscard]] static QFuture<QStringList> _CB_Suggestions(const QString& text);
    // The six client-side definitions of the form.
    [[nodiscard]] static QList<DatabaseObject> fieldDefinitions();
    // The cards of the entries, made in one pass 100 ms after the list first shows (a spinner until then) into a
    // column that shows once it is complete, with what trailer makes below them; spacing is the style's when not
    // given.
    [[nodiscard]] static ZVDelayedBuilder* delayedList(QList<JsonObjectV2> fields,
        std::function<ZVImportDefinitionField*(const JsonObjectV2&)> card, std::function<QWidget*()> trailer = {},
        std::optional<int> spacing = std::nullopt);
    // The cards such a list shows, in list order; none before they are made.
    [[nodiscard]] static QList<ZVImportDefinitionField*> cardsOf(const ZVDelayedBuilder* list);

    void _ON_ValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _ON_RemoveTransformation(const JsonObjectV2& transformation);
    void _ON_TransformClick();

private:
    void build();
    void changed() const;
    [[nodiscard]] QString text(const QString& english, const QString& dutch) const;

    Parameters m_parameters;
    ZVStreamSubscription m_storeWatch;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_content;
    QPointer<ZVMetadataContainer> m_form;
    QPointer<ZVCircularTransformButton> m_transform;
    QList<QPointer<ZVImportDefinitionTransformation>> m_transformations;
};
