#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

// The LocaleTextInput page; its form has no fields, so only the editor changes the test value.
class ZVTestMdLocaleTextInput : public ZVTestMdPage
{
    Q_OBJECT

public:
    explicit ZVTestMdLocaleTextInput(QWidget* parent = nullptr);

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
    void _ON_TextInputChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
};
