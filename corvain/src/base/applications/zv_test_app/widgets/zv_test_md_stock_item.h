#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

// The StockItem page: the editor's inner form over three demo packing units; the type has no viewer.
class ZVTestMdStockItem : public ZVTestMdPage
{
    Q_OBJECT

public:
    explicit ZVTestMdStockItem(QWidget* parent = nullptr);

    // The demo settings as JSON text, before they are parsed into the page's settings.
    [[nodiscard]] static QString demoSettingsText();

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
    void _ON_StockItemInputChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
};
