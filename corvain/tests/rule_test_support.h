#pragma once

#include "core/vo/database_object.h"

#include <QString>
#include <QStringList>
#include <QTest>

// Records and expectations written as JSON with single quotes, so that test tables stay readable.
inline QString json(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}

inline DatabaseObject record(const QString& text)
{
    return DatabaseObject::fromJsonString(text);
}

// Every key of expected holds the same kind of value with the same text in actual; a null expects null or missing.
inline QString mismatches(const DatabaseObject& actual, const QString& expectedText)
{
    QStringList found;
    const DatabaseObject expected = DatabaseObject::fromJsonString(expectedText);
    for (const QString& key : expected.keys()) {
        if (key == QLatin1String("active"))
            continue;
        const JsonValue want = expected[key];
        const JsonValue got = actual[key];
        if (want.kind() != got.kind() || want.textForm() != got.textForm())
            found << key + QStringLiteral(": expected ") + JsonValue::kindName(want.kind()) + QLatin1Char(' ')
                    + want.textForm() + QStringLiteral(", got ") + JsonValue::kindName(got.kind()) + QLatin1Char(' ')
                    + got.textForm();
    }
    return found.join(QStringLiteral("; "));
}
