#pragma once

#include "pkg_core/vo/json_value.h"
#include "pkg_core/vo/pdf_rect.h"
#include "pkg_plumetta/vo/plumetta_format_error.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QStringList>

#include <optional>

// Typed reads of one element object (canvas or legacy): absent and null give nullopt, a value of the wrong JSON
// type throws PlumettaFormatError naming the element and the key.
class ElementReader
{
public:
    ElementReader(const JsonMap& map, QString elementId)
        : m_map(map)
        , m_id(std::move(elementId))
    { }

    void setElementId(const QString& id) { m_id = id; }
    [[nodiscard]] const QString& elementId() const { return m_id; }

    [[nodiscard]] const JsonValue* value(const QString& key) const;
    [[noreturn]] void fail(const QString& key, const QString& problem) const;

    [[nodiscard]] std::optional<QString> text(const QString& key) const;
    [[nodiscard]] std::optional<bool> boolean(const QString& key) const;
    // any JSON number
    [[nodiscard]] std::optional<double> number(const QString& key) const;
    // a JSON real only
    [[nodiscard]] std::optional<double> real(const QString& key) const;
    [[nodiscard]] std::optional<int> integer(const QString& key) const;
    [[nodiscard]] JsonListPtr list(const QString& key) const;
    [[nodiscard]] JsonMapPtr object(const QString& key) const;
    // members of an object, each any JSON number (or a JSON real when realsOnly), with their own default
    [[nodiscard]] double member(const QString& key, const JsonMap& object, const QString& member, double fallback,
        bool realsOnly = false) const;
    [[nodiscard]] std::optional<QPointF> offset(const QString& key, bool realsOnly = false) const;
    [[nodiscard]] std::optional<QSizeF> size(const QString& key, double fallback) const;
    [[nodiscard]] std::optional<PdfRect> rect(const QString& key) const;
    [[nodiscard]] std::optional<QColor> color(const QString& key) const;
    [[nodiscard]] std::optional<QList<QColor>> colors(const QString& key) const;
    [[nodiscard]] std::optional<QStringList> texts(const QString& key) const;
    [[nodiscard]] std::optional<QList<int>> integers(const QString& key) const;
    // each member's text form parsed as a real or an integer, so numbers and numeric texts are both taken
    [[nodiscard]] std::optional<QList<double>> parsedReals(const QString& key) const;
    [[nodiscard]] std::optional<QList<int>> parsedIntegers(const QString& key) const;

    template <typename E, typename Lookup> [[nodiscard]] std::optional<E> enumeration(const QString& key, Lookup lookup) const
    {
        const std::optional<QString> name = text(key);
        if (!name)
            return std::nullopt;
        const std::optional<E> value = lookup(*name);
        if (!value)
            fail(key, QStringLiteral("unknown name \"") + *name + QLatin1Char('"'));
        return value;
    }

private:
    [[nodiscard]] const JsonValue* checked(
        const QString& key, bool (JsonValue::*test)() const noexcept, const char* what) const;
    [[nodiscard]] QColor parseColor(const QString& key, const QString& text) const;

    const JsonMap& m_map;
    QString m_id;
};

// Inserts a set's texts once each, first occurrence kept.
void addUnique(QStringList& set, const QString& text);
