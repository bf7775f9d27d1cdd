#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

// The IntegerCheckBox page: the rows start ticked while the form's default is not; 'plain input' is made once.
class ZVTestMdIntegerCheckBox : public ZVTestMdPage
{
    Q_OBJECT

public:
    explicit ZVTestMdIntegerCheckBox(QWidget* parent = nullptr);

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
    void _ON_IntegerCheckBoxChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
};
