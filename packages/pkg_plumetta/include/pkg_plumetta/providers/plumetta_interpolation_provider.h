#pragma once

#include "pkg_core/vo/json_value.h"

#include <QString>

class QObject;

// Fills field references "${key}", optionally followed by an argument list "[a,b,...]", with values of a record.
// Inserted values have "&", "<" and ">" written as character references, so a value never changes the markup
// of the text around it.
class PlumettaInterpolationProvider
{
public:
    virtual ~PlumettaInterpolationProvider() = default;

    // The text with the references of data's keys replaced (at most 5 passes, so values may hold references of
    // their own) and every "--" turned into a soft hyphen. Subclasses pass their record as data.
    [[nodiscard]] virtual QString doInterpolate(QObject* context, const QString& text, const JsonMap& data) const;
    [[nodiscard]] QString doInterpolate(QObject* context, const QString& text) const
    {
        return doInterpolate(context, text, JsonMap());
    }

    static constexpr int MaxPasses = 5;

protected:
    [[nodiscard]] static QString _replaceField(const QString& key, const JsonMap& data, const QString& text);
    [[nodiscard]] static QString _stripQuotes(const QString& text);
};
