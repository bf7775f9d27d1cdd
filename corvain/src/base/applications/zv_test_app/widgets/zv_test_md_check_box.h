#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

// The CheckBox page; its editors are made anew whenever the test value changes.
class ZVTestMdCheckBox : public ZVTestMdPage
{
    Q_OBJECT

public:
    explicit ZVTestMdCheckBox(QWidget* parent = nullptr);

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
    void _ON_CheckboxChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
};
