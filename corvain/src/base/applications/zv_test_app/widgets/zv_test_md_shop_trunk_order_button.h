#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

// The ShopTrunkOrderButton page: the trunk folder editor, its path viewer and its add-to-cart button.
class ZVTestMdShopTrunkOrderButton : public ZVTestMdPage
{
    Q_OBJECT

public:
    explicit ZVTestMdShopTrunkOrderButton(QWidget* parent = nullptr);

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
    void _ON_LinkChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
};
