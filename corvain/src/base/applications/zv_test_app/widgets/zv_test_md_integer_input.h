/*
 * Declares the integer input page, whose constructor builds the whole page and whose two handlers
 * carry form and editor changes into its model.
 */
#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

// The IntegerInput page, without bounds.
class ZVTestMdIntegerInput : public ZVTestMdPage
{
    Q_OBJECT

public:
    explicit ZVTestMdIntegerInput(QWidget* parent = nullptr);

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
    void _ON_IntegerInputChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
};
