#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

// The ComboBox page: four demo options; the editors keep the choices they worked out when they were made.
class ZVTestMdComboBox : public ZVTestMdPage
{
    Q_OBJECT

public:
    explicit ZVTestMdComboBox(QWidget* parent = nullptr);

    // The demo settings as JSON text, before they are parsed into the page's settings.
    [[nodiscard]] static QString demoSettingsText();

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
    void _ON_ComboboxChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
};
