#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

// The FolderLink page: no demo folder, the model as it starts.
class ZVTestMdFolderLink : public ZVTestMdPage
{
    Q_OBJECT

public:
    explicit ZVTestMdFolderLink(QWidget* parent = nullptr);

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
    void _ON_LinkChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
};
