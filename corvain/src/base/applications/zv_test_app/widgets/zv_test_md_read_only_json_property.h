#pragma once

#include "base/applications/zv_test_app/widgets/zv_test_md_page.h"

// The ReadOnlyJsonProperty page: every row shows a fixed record value; only the table viewers follow the form.
class ZVTestMdReadOnlyJsonProperty : public ZVTestMdPage
{
    Q_OBJECT

public:
    explicit ZVTestMdReadOnlyJsonProperty(QWidget* parent = nullptr);

    void _ON_FormChanged(IMetadataFormComponent* form, IMetadataFormState* state);
};
