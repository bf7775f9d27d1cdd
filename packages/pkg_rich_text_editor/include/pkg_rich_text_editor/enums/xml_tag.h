#pragma once

#include <QString>

#include <optional>

// The element names of the styled-text markup.
enum class XmlTag
{
    b,
    bg,
    ff,
    fg,
    fs,
    h,
    i,
    o,
    s,
    span,
    sub,
    sup,
    u,
};

// The attribute keys: element name followed by attribute name.
enum class XmlAttribute
{
    bgvalue,
    ffvalue,
    fgvalue,
    fsvalue,
    hvalue,
};

[[nodiscard]] std::optional<XmlTag> xmlTagFromName(QStringView name);
[[nodiscard]] std::optional<XmlAttribute> xmlAttributeFromKey(QStringView key);
