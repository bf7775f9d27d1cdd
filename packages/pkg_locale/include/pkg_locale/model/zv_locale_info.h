#pragma once

#include <QLocale>
#include <QString>

// One offered user-interface locale.
class ZVLocaleInfo
{
public:
    ZVLocaleInfo(QString label, QString code)
        : m_label(std::move(label))
        , m_code(std::move(code))
    { }

    [[nodiscard]] const QString& label() const { return m_label; }
    // Language and country joined by "_".
    [[nodiscard]] const QString& code() const { return m_code; }
    // Language: the code before the first "_"; country: after the last one.
    [[nodiscard]] QLocale toLocale() const;

    bool operator==(const ZVLocaleInfo&) const = default;

private:
    QString m_label;
    QString m_code;
};
