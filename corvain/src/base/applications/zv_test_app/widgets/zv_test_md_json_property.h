#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

// The JsonProperty page: the rows first show the definition's default JSON; the table viewers look up its "query".
class ZVTestMdJsonProperty : public ZVTestMdPage
{
    Q_OBJECT

public:
    explicit ZVTestMdJsonProperty(QWidget* parent = nullptr);

    // {"test": 123, "name": "one", "two": "three"}, made anew on every call.
    [[nodiscard]] static JsonObjectV2 demoValue();
    // The six row labels, shared with the read-only page.
    [[nodiscard]] static QStringList rowLabels();

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
    void _ON_JsonPropertyInputChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
};
