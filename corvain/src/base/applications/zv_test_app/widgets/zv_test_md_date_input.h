#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

// The DateInput page; the test value 0 is no date.
class ZVTestMdDateInput : public ZVTestMdPage
{
    Q_OBJECT

public:
    explicit ZVTestMdDateInput(QWidget* parent = nullptr);

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
    void _ON_DateInputChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
};
