#pragma once

#include "widgets/zv_link_text.h"

// A link to a local file or a web address found in a notification.
class ZVFileElement : public LinkableElement
{
public:
    using LinkableElement::LinkableElement;

    [[nodiscard]] QString toString() const override;
};

// Finds "file://" (or "fil://") and "www." links in plain-text elements. The shown text of a file link starts with
// "/" in place of the scheme and has blanks in place of "%20"; a full stop that ends a link is left outside it.
class ZVFileLinkifier : public Linkifier
{
public:
    [[nodiscard]] LinkifyElements parse(const LinkifyElements& elements, const LinkifyOptions& options) const override;
};
