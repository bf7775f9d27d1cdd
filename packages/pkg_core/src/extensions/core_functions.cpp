/*
 * Tests the form of texts, formats sizes, and helps with deferred calls and empty variants. The
 * JSON tests look at the outer characters first and parse only a text that passes, so plain text
 * is turned down cheaply.
 */
#include "pkg_core/extensions/core_functions.h"

#include "pkg_core/extensions/patterns.h"

#include <QCoreApplication>

#include <simdjson.h>

#include <algorithm>
#include <cmath>

bool looksLikeJsonObject(const QString& text)
{
    return text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}'));
}

bool looksLikeJsonArray(const QString& text)
{
    return text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'));
}

bool isJsonParsable(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // The length is counted in UTF-8 bytes, which can exceed text.size().
    return parser.parse(utf8.constData(), static_cast<size_t>(utf8.size())).get(root) == simdjson::SUCCESS;
}

bool looksLikeJson(const QString& text)
{
    // Nothing is trimmed, so a leading blank or a final line break gives false even around valid
    // JSON.
    return (looksLikeJsonObject(text) || looksLikeJsonArray(text)) && isJsonParsable(text);
}

bool looksLikeHexColor(const QString& text)
{
    // The test of hexColorRegexp() without the expression engine: every label asks it, the login screen's first.
    if ((text.size() != 4 && text.size() != 7) || text.front() != u'#')
        return false;
    return std::all_of(text.cbegin() + 1, text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    });
}

namespace {

QString halfStepText(double value)
{
    // Doubling, rounding and halving gives steps of 0.5: 209.9 becomes 419.8, 420 and then 210.
    // Adding 0.0 turns a negative zero into a plain one, so "-0" is not printed.
    const double rounded = std::round(value * 2) / 2 + 0.0;
    return QString::number(rounded, 'f', std::fmod(rounded, 1.0) == 0.0 ? 0 : 1);
}

} // namespace

QString formatDimensions(double width, double height)
{
    return halfStepText(width) + QLatin1Char('x') + halfStepText(height);
}

namespace CoreFunctionsDetail {

void postToEventLoop(std::function<void()> work)
{
    QCoreApplication* application = QCoreApplication::instance();
    Q_ASSERT_X(application, "postToEventLoop", "needs a running application");
    // Where assertions are compiled out, work runs at once in the caller's thread.
    if (!application) {
        work();
        return;
    }
    // Queued, so work waits for the event loop even if the caller is already in the application's
    // thread.
    QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

bool isEmptyVariant(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isEmpty();
    case QMetaType::QByteArray:
        return value.toByteArray().isEmpty();
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return value.toList().isEmpty();
    case QMetaType::QVariantMap:
        return value.toMap().isEmpty();
    case QMetaType::QVariantHash:
        return value.toHash().isEmpty();
    // An invalid variant ends up here too and counts as not empty, as do numbers and booleans.
    default:
        return false;
    }
}

} // namespace CoreFunctionsDetail
