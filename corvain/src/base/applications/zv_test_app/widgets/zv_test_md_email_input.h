#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

// The EMailInput page: the form starts on the user's own address, the rows on a fixed demo address.
class ZVTestMdEmailInput : public ZVTestMdPage
{
    Q_OBJECT

public:
    // The domain of the demo addresses.
    static inline const QString mailDomain = QStringLiteral("example.com");

    explicit ZVTestMdEmailInput(QWidget* parent = nullptr);

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
    void _ON_EmailInputChanged(IMetadataEditorComponent* editor, IMetadataEditorState* state);
};
