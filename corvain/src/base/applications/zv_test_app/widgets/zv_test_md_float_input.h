#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

// The FloatInput page: bounds -1.1 and 5.1 with a start value above them.
class ZVTestMdFloatInput : public ZVTestMdPage
{
    Q_OBJECT

public:
    explicit ZVTestMdFloatInput(QWidget* parent = nullptr);

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
    void _ON_FloatInputChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
};
