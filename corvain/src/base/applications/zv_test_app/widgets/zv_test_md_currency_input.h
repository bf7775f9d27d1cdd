#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

// The CurrencyInput page: bounds -1.1 and 5.1 with a start value above them.
class ZVTestMdCurrencyInput : public ZVTestMdPage
{
    Q_OBJECT

public:
    explicit ZVTestMdCurrencyInput(QWidget* parent = nullptr);

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
    void _ON_CurrencyInputChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
};
