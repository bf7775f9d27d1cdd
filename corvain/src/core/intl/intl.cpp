/*
 * Builds label objects with a Dutch and an English text and picks the text for a locale out of
 * them. The translation functions ask lookup for the wanted locale, then nl_NL, then en_US, and
 * pass what they find through finish. A text in braces is taken for a label in its own right and
 * resolved again. The locale set by setCurrentLocale lives in one static optional that
 * currentLocale reads.
 */
#include "core/intl/intl.h"

#include "core/intl/messages.h"

#include "pkg_core/extensions/string_extension.h"

#include <QDebug>
#include <QLocale>
#include <QRegularExpression>

namespace {

std::optional<QString>& setLocale()
{
    static std::optional<QString> locale;
    return locale;
}

bool looksLikeObjectText(const QString& text)
{
    // Only the outer characters are tested, so "{a} or {b}" passes as well; lookup keeps such a
    // text as it stands when parsing it throws.
    return text.startsWith(u'{') && text.endsWith(u'}');
}

// The text of one locale in a label; nothing when neither the key nor one of its parts is there.
std::optional<QString> lookup(const JsonValue& value, const QString& locale)
{
    if (value.isString()) {
        const QString text = value.toText();
        if (!looksLikeObjectText(text))
            return text;
        try {
            return lookup(JsonValue(JsonObjectV2::fromJsonString(text)), locale);
        } catch (const std::exception& error) {
            qDebug() << error.what();
            return text;
        }
    }
    // An empty text is not the same as nullopt: translationFromJsonString uses its default value
    // only for nullopt, so a value that is neither text nor map ends as "".
    if (!value.isMapLike())
        return QString();
    try {
        const JsonObjectV2 label = value.isObject() ? value.toObject() : JsonObjectV2(value);
        if (!label.heldMap())
            return QString();
        if (label.containsKey(locale))
            return label.getString(locale);
        // For "en_GB" the keys tried are "en_GB", "en" and "GB", in that order. A label holding
        // only "en_US" matches none of them and is left to the callers' fallback.
        for (const QString& part : locale.split(u'_')) {
            if (label.containsKey(part))
                return label.getString(part);
        }
        return std::nullopt;
    } catch (const std::exception& error) {
        qDebug() << error.what();
        return QString();
    }
}

QString finish(const QString& text)
{
    return StringExtension::resolveSoftHyphen(Intl::removePdflibAnnotations(text));
}

} // namespace

QStringList Intl::supportedLocales()
{
    return { QStringLiteral("en_US"), QStringLiteral("nl_NL") };
}

QString Intl::currentLocale()
{
    // The language chosen at login is the application's default QLocale; the system's is only the start.
    return setLocale().value_or(QLocale().name());
}

void Intl::setCurrentLocale(const std::optional<QString>& localeName)
{
    setLocale() = localeName;
}

JsonObjectV2 Intl::getLabelObject(const QString& englishText, const QString& dutchText)
{
    JsonObjectV2 label;
    label.put(QStringLiteral("nl_NL"), dutchText);
    label.put(QStringLiteral("en_US"), englishText);
    return label;
}

JsonObjectV2 Intl::getLabelObjectFromString(const QString& text)
{
    JsonObjectV2 label;
    label.put(QStringLiteral("en_US"), text);
    label.put(QStringLiteral("nl_NL"), text);
    return label;
}

QString Intl::getLabelString(const QString& text)
{
    if (looksLikeObjectText(text))
        return text;
    // "--" is stored unmarked because translationFromJsonString recognises exactly that text as
    // missing. Any other text goes through catalogueTranslation, so "Name" is stored as "?Name?"
    // under both keys.
    const bool asIs = text == QLatin1String("--");
    JsonObjectV2 label;
    label.put(QStringLiteral("en_US"), asIs ? text : catalogueTranslation(text, QStringLiteral("en_US")));
    label.put(QStringLiteral("nl_NL"), asIs ? text : catalogueTranslation(text, QStringLiteral("nl_NL")));
    return label.toString();
}

QString Intl::translationFromJsonString(const JsonValue& value, const std::optional<QString>& defaultValue)
{
    if (value.isString()) {
        const QString text = value.toText();
        if (looksLikeObjectText(text))
            return translationFromJsonString(JsonValue(JsonObjectV2::fromJsonString(text)));
        if (text.isEmpty() && defaultValue)
            return *defaultValue;
        return text;
    }
    if (value.isNull())
        return {};
    // With {"nl_NL": "--", "en_US": "Size"} under nl_NL the first lookup gives "--", which counts
    // as missing, and the English lookup then gives "Size".
    const auto missing
        = [](const std::optional<QString>& text) { return !text || text->isEmpty() || *text == QLatin1String("--"); };
    const QString locale = currentLocale();
    std::optional<QString> text = lookup(value, locale);
    if (missing(text) && locale != QLatin1String("nl_NL"))
        text = lookup(value, QStringLiteral("nl_NL"));
    if (missing(text) && locale != QLatin1String("en_US"))
        text = lookup(value, QStringLiteral("en_US"));
    // The default replaces only a last lookup that found no key: {"en_US": ""} read under nl_NL
    // gives "" and not the default.
    if (!text)
        return defaultValue.value_or(QString());
    if (looksLikeObjectText(*text))
        return translationFromJsonString(JsonValue(*text), defaultValue);
    return finish(*text);
}

QString Intl::translationFromJsonStringForLocale(const JsonValue& label, const QString& locale)
{
    // Here "--" is a text like any other and is returned, unlike in translationFromJsonString.
    const auto missing = [](const std::optional<QString>& text) { return !text || text->isEmpty(); };
    std::optional<QString> text = lookup(label, locale);
    if (missing(text) && locale != QLatin1String("nl_NL"))
        text = lookup(label, QStringLiteral("nl_NL"));
    if (missing(text) && locale != QLatin1String("en_US"))
        text = lookup(label, QStringLiteral("en_US"));
    const QString found = text.value_or(QString());
    if (looksLikeObjectText(found))
        return translationFromJsonString(JsonValue(found));
    return finish(found);
}

QString Intl::removePdflibAnnotations(const QString& text)
{
    static const QRegularExpression annotation(QStringLiteral("<\\?.*\\?>"));
    // remove() changes the string it is called on, hence the copy. The match is greedy, so
    // "a<?x?>b<?y?>c" becomes "ac"; since the dot does not match a line feed, an annotation spread
    // over two lines stays.
    QString result = text;
    return result.remove(annotation);
}
