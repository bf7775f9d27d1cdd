#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

// The FileLink page: no demo file, the model as it starts.
class ZVTestMdFileLink : public ZVTestMdPage
{
    Q_OBJECT

public:
    explicit ZVTestMdFileLink(QWidget* parent = nullptr);

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
    void _ON_CheckboxChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
};
