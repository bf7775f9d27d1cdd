#pragma once

#include <QString>

// One font file of the customer's "Fonts" folder, as the font registry downloads, verifies and loads it.
class ZVDynamicFont
{
public:
    struct Variant
    {
        int weight = 400;
        bool italic = false;
        friend bool operator==(const Variant&, const Variant&) = default;
    };

    // Throws MessageException "Unknown style: <s>" or "Unknown weight: <w>".
    ZVDynamicFont(QString id, QString name, QString family, QString style, QString weight, QString sha256, qint64 size);

    [[nodiscard]] const QString& id() const { return m_id; }
    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] const QString& family() const { return m_family; }
    [[nodiscard]] const QString& style() const { return m_style; }
    [[nodiscard]] const QString& weight() const { return m_weight; }
    [[nodiscard]] const QString& sha256() const { return m_sha256; }
    [[nodiscard]] qint64 size() const { return m_size; }
    [[nodiscard]] Variant variant() const { return m_variant; }
    [[nodiscard]] const QString& url() const { return m_url; }
    // "Regular", "Bold", "Italic" or "BoldItalic"
    [[nodiscard]] QString styleName() const;
    // The name a PDF job loads the file by: family, "-", style name and the file's extension.
    [[nodiscard]] QString jobFileName() const;
    // The description a file without one gets from its name, "Family-Style.ext": family, style and weight joined by
    // commas; a name without a known style after its last "-" is a regular face of the family named by all of it.
    [[nodiscard]] static QString describedByName(const QString& fileName);

    // The file record's "_fontInfo" text, listed as available once the file has loaded.
    [[nodiscard]] const QString& fontInfo() const { return m_fontInfo; }
    void setFontInfo(const QString& fontInfo) { m_fontInfo = fontInfo; }

private:
    QString m_id;
    QString m_name;
    QString m_family;
    QString m_style;
    QString m_weight;
    QString m_sha256;
    qint64 m_size = 0;
    Variant m_variant;
    QString m_url;
    QString m_fontInfo;
};

inline size_t qHash(const ZVDynamicFont::Variant& variant, size_t seed = 0) noexcept
{
    return size_t(variant.weight * 2 + (variant.italic ? 1 : 0)) ^ seed;
}
