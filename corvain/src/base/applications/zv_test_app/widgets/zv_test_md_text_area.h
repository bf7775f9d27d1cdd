#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

// The TextArea page: a new placeholder text of 2 paragraphs and 60 words each time it is made.
class ZVTestMdTextArea : public ZVTestMdPage
{
    Q_OBJECT

public:
    explicit ZVTestMdTextArea(QWidget* parent = nullptr);

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
    void _ON_TextAreaChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
};
