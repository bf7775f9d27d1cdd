#pragma once

#include "widgets/metadata/zv_metadata_container.h"
#include "core/metadata/metadata_editor_parameters.h"
#include "core/metadata/zv_metadata_container_mode.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_vantle_flux/zv_stream.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;
class ZVTextInput;

// One transformation of a field entry: a sentence for the kinds without parameters, a one-field form for "padding",
// "prefix" and "suffix", search and replace pairs for "replace", the raw JSON of any other kind. It writes into the
// very entry object of the field's "transformations" list.
class ZVImportDefinitionTransformation : public QWidget
{
    Q_OBJECT

public:
    struct Parameters
    {
        JsonObjectV2 transformation;
        std::function<void()> onRemove {};
        // The user changed the transformation's parameters.
        std::function<void()> onChanged {};
        ZVMetadataContainerMode mode = ZVMetadataContainerMode::edit;
        bool disabled = false;
    };

    explicit ZVImportDefinitionTransformation(Parameters parameters, QWidget* parent = nullptr);
    ~ZVImportDefinitionTransformation() override;

    // "function" in lower case.
    [[nodiscard]] QString kind() const;
    [[nodiscard]] const JsonObjectV2& transformation() const { return m_parameters.transformation; }
    [[nodiscard]] ZVMetadataContainer* form() const { return m_form; }
    // The inputs of the "replace" pairs in edit mode, search and replace of each pair in turn.
    [[nodiscard]] QList<ZVTextInput*> pairInputs() const;

    void _ON_PaddingChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _ON_PrefixChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _ON_SuffixChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _ON_AddPair();
    void _ON_RemovePair(const JsonObjectV2& pair);

private:
    void initState();
    void build();
    [[nodiscard]] QWidget* _renderForFunction();
    [[nodiscard]] QWidget* _renderButtonForFunction();
    [[nodiscard]] QWidget* sentence(const QString& english, const QString& dutch);
    [[nodiscard]] QWidget* oneFieldForm(const QString& name, const QString& parameterKey, const QString& english,
        const QString& dutch, const MetadataEditorValueChanged& changed);
    [[nodiscard]] QWidget* replacePairs();
    void writeSingleParameter(const QString& parameterKey, IMetadataEditorState* state);
    void changed() const;
    [[nodiscard]] QList<JsonObjectV2> params() const;
    void setParams(const QList<JsonObjectV2>& list);
    [[nodiscard]] QString text(const QString& english, const QString& dutch) const;

    Parameters m_parameters;
    ZVStreamSubscription m_storeWatch;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_content;
    QPointer<ZVMetadataContainer> m_form;
    QList<QPointer<ZVTextInput>> m_pairInputs;
};
