#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

// The WorkflowSelect page: the server's workflows in the editor, the chosen one with its script in the viewers.
class ZVTestMdWorkflowSelect : public ZVTestMdPage
{
    Q_OBJECT

public:
    explicit ZVTestMdWorkflowSelect(QWidget* parent = nullptr);

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
    void _ON_WorkflowSelectChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
};
