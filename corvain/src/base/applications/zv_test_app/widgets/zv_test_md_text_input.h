#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

#include <QFuture>

// The TextInput page: four presentations (text, type-ahead, password, identifier), each on a model of its own and
// shown enabled and disabled; a change in the settings form is copied into all four.
class ZVTestMdTextInput : public ZVTestMdPage
{
    Q_OBJECT

public:
    explicit ZVTestMdTextInput(QWidget* parent = nullptr);

    [[nodiscard]] ZVTestSettingsModel* textInputModel() const { return _textInputModel; }
    [[nodiscard]] ZVTestSettingsModel* textInputTypeaheadModel() const { return _textInputTypeaheadModel; }
    [[nodiscard]] ZVTestSettingsModel* textInputPasswordModel() const { return _textInputPasswordModel; }
    [[nodiscard]] ZVTestSettingsModel* textInputUuidModel() const { return _textInputUuidModel; }

    // The four blocks of one half, with the gaps between (enabled) or before (disabled) them.
    [[nodiscard]] QList<Block> _renderEnabled();
    [[nodiscard]] QList<Block> _renderDisabled();

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
    void _ON_TextInputChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
    void _ON_TextInputTypeaheadChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
    void _ON_TextInputPasswordChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
    void _ON_TextInputUuidChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
    // The names of the cached metadata definitions that contain text (case-sensitive), in the store's order;
    // nothing when the only match is text itself.
    [[nodiscard]] static QFuture<QStringList> _CB_Suggestions(const QString& text);

private:
    [[nodiscard]] QList<Block> blocks(int active);

    ZVTestSettingsModel* _model = nullptr;
    ZVTestSettingsModel* _textInputModel = nullptr;
    ZVTestSettingsModel* _textInputTypeaheadModel = nullptr;
    ZVTestSettingsModel* _textInputPasswordModel = nullptr;
    ZVTestSettingsModel* _textInputUuidModel = nullptr;
};
