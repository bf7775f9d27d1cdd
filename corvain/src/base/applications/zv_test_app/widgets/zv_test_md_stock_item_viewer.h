#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

// The StockItemViewer page: the placeholder editor and the viewer that asks the server for its stock figure.
class ZVTestMdStockItemViewer : public ZVTestMdPage
{
    Q_OBJECT

public:
    explicit ZVTestMdStockItemViewer(QWidget* parent = nullptr);

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
    void _ON_StockItemViewerInputChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
};
