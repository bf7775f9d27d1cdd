#pragma once

#include <QString>

#include <stdexcept>

// A canvas or legacy document that cannot be read: a value of the wrong JSON type, an element without a text id,
// an unknown enumeration name, or elements nested deeper than ElementProperties::MaxDepth.
class PlumettaFormatError : public std::runtime_error
{
public:
    PlumettaFormatError(const QString& elementId, const QString& key, const QString& problem);

    [[nodiscard]] const QString& elementId() const { return m_elementId; }
    [[nodiscard]] const QString& key() const { return m_key; }

private:
    QString m_elementId;
    QString m_key;
};
