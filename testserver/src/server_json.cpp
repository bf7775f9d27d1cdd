/*
 * Builds the test server's replies, each a JSON object with a status and a result, and reads the
 * fixture text that holds its demo data. The reply builders have their value written as JSON and
 * end in replyText(), which sets the status before it; echoReply() gets there with the body's own
 * bytes when they form one JSON object. parseFixture() checks and copies the fixture section by
 * section and hands its templates to expandTemplates(), whose records follow the written ones. The
 * only state kept between calls is one JSON parser per thread.
 */
#include "server_json.h"

#include "pkg_core/extensions/byte_scan.h"
#include "pkg_core/vo/json_object_v2.h"

#include <simdjson.h>

#include <algorithm>

namespace ServerJson {

namespace {

// {"status": status, "result": result}, the result's text as it is.
QByteArray replyText(const QByteArray& status, QByteArrayView result)
{
    // A status is a plain word ("ok", "error", "denied"): it goes between quotes as it is, and the reply is written
    // in one piece.
    if (std::all_of(status.cbegin(), status.cend(), [](char c) { return c >= 0x20 && c != '"' && c != '\\'; })) {
        constexpr QByteArrayView head("{\"status\":\"");
        constexpr QByteArrayView middle("\",\"result\":");
        // The size is exact, the 1 being the closing brace, and the buffer starts uninitialised,
        // so each copy must go on where the last one ended. With status "ok" and result "{}" that
        // is 11 + 2 + 11 + 2 + 1 = 27 bytes.
        QByteArray out(head.size() + status.size() + middle.size() + result.size() + 1, Qt::Uninitialized);
        char* to = copyBytes(out.data(), head);
        to = copyBytes(to, status);
        to = copyBytes(to, middle);
        to = copyBytes(to, result);
        *to = '}';
        return out;
    }
    // A quote, a backslash or a control character needs escaping, so the JSON writer makes the
    // quoted status here. Where char is signed, bytes above 0x7F compare below 0x20 and take this
    // way too.
    QByteArray out = "{\"status\":" + JsonObjectV2(JsonValue(QString::fromUtf8(status))).toUtf8() + ",\"result\":";
    out += result;
    out += '}';
    return out;
}

QByteArray replyOf(const QByteArray& status, const JsonValue& result)
{
    // The two members in their order, as the object of both writes them, without a map made for them.
    return replyText(status, JsonObjectV2(result).toUtf8());
}

bool isJsonObjectText(const QByteArray& text)
{
    // The parser keeps its buffers from call to call. The element points into them and holds only
    // until the next parse, so nothing but the bool may leave this function.
    thread_local simdjson::dom::parser parser;
    simdjson::dom::element root;
    // The true lets simdjson copy the text into a padded buffer, as it may read past the end of
    // its input. Further text after the object makes the parse fail.
    return !parser.parse(text.constData(), size_t(text.size()), true).get(root) && root.is_object();
}


// "%n" in a text, and in the texts of a list, becomes the number.
JsonValue withNumber(const JsonValue& value, const QString& number)
{
    if (value.isString())
        return JsonValue(value.toText().replace(QStringLiteral("%n"), number));
    if (value.isList()) {
        // A fresh list, as the template's own list is used again for the next record.
        auto list = std::make_shared<JsonList>();
        for (const JsonValue& entry : *value.toList())
            list->append(withNumber(entry, number));
        return JsonValue(list);
    }
    // A nested map comes back as it is, so a "%n" inside it stays.
    return value;
}

// Records made from templates: {"count", "first" (1), "skipEvery" (numbers divisible by it are left out, 0 for
// none), "record", "variants": [{"every", "offset" (0), "set"}]}. The i-th record made takes the set of every
// variant with i % every == offset.
bool expandTemplates(const JsonValue& templates, JsonList& out, QString* error)
{
    // Records are appended while the templates are still being checked, so after a false, out may
    // hold those of earlier templates.
    if (!templates.isList()) {
        *error = QStringLiteral("generate must be a list");
        return false;
    }
    for (const JsonValue& entry : *templates.toList()) {
        const JsonObjectV2 recipe = entry.toObject();
        const JsonObjectV2 record = recipe[QStringLiteral("record")].toObject();
        const qint64 count = recipe[QStringLiteral("count")].toInteger(0);
        if (!entry.isMapLike() || record.isEmpty() || count < 0 || count > 1000000) {
            *error = QStringLiteral("a template needs a \"record\" and a \"count\" from 0 to 1000000");
            return false;
        }
        const qint64 skip = recipe[QStringLiteral("skipEvery")].toInteger(0);
        QList<std::tuple<qint64, qint64, JsonObjectV2>> variants;
        const JsonValue variantList = recipe[QStringLiteral("variants")];
        if (variantList.isList()) {
            for (const JsonValue& variant : *variantList.toList()) {
                const JsonObjectV2 v = variant.toObject();
                const qint64 every = v[QStringLiteral("every")].toInteger(0);
                // The value is a divisor in the loop below, so 0 must not get through.
                if (every <= 0) {
                    *error = QStringLiteral("a variant needs an \"every\" above 0");
                    return false;
                }
                variants.append({ every, v[QStringLiteral("offset")].toInteger(0), v[QStringLiteral("set")].toObject() });
            }
        }
        qint64 n = recipe[QStringLiteral("first")].toInteger(1);
        // n is the number put into the texts, made counts the records. A skipped number does not
        // count: first 1, skipEvery 3 and count 4 give the numbers 1, 2, 4 and 5.
        for (qint64 made = 0; made < count; ++n) {
            if (skip > 0 && n % skip == 0)
                continue;
            const QString number = QString::number(n);
            JsonObjectV2 generated;
            for (const auto& [key, value] : record.entries())
                generated.put(key, withNumber(value, number));
            // Variants go by made, which starts at 0, and not by the number: every 3 with offset 1
            // takes the records with made 1, 4, 7. They are put after the record's own fields, in
            // list order. An offset outside 0 to every - 1 matches no record.
            for (const auto& [every, offset, set] : std::as_const(variants)) {
                if (made % every == offset) {
                    for (const auto& [key, value] : set.entries())
                        generated.put(key, withNumber(value, number));
                }
            }
            out.append(JsonValue(generated));
            ++made;
        }
    }
    return true;
}

} // namespace

QByteArray reply(const QByteArray& status, const QByteArray& resultJson)
{
    // The result is parsed and written anew, so its spacing may differ from what came in.
    return replyOf(status, JsonValue(JsonObjectV2::fromJsonUtf8(resultJson)));
}

QByteArray echoReply(const QByteArray& status, const QByteArray& body)
{
    // Pasting in text that does not parse would break the whole reply, so such a body takes the
    // way through the parser and writer.
    if (!isJsonObjectText(body))
        return reply(status, body);
    return replyText(status, body);
}

QByteArray okReply(const JsonObjectV2& result)
{
    return replyOf("ok", JsonValue(result));
}

QByteArray textReply(const QByteArray& status, const QString& text)
{
    return replyOf(status, JsonValue(text));
}

QByteArray loginReply(const QString& sessionId, const TestUser& user)
{
    JsonObjectV2 result;
    result.put(QStringLiteral("sessionId"), sessionId);
    result.put(QStringLiteral("customer"), user.customerId);
    result.put(QStringLiteral("customerName"), user.customerName);
    result.put(QStringLiteral("user"), user.userId);
    return replyOf("ok", JsonValue(result));
}

bool parseFixture(const QByteArray& text, Fixture* fixture, QString* error)
{
    // Turns away lists and bare values before the parse.
    if (!text.trimmed().startsWith('{')) {
        *error = QStringLiteral("not a JSON object");
        return false;
    }
    const JsonObjectV2 root = JsonObjectV2::fromJsonUtf8(text);
    // An empty root alone does not tell a failed parse from an object without members, so only the
    // exact text "{}" passes with one.
    if (root.isEmpty() && text.trimmed() != "{}") {
        *error = QStringLiteral("not a JSON object");
        return false;
    }
    const JsonValue version = root[QStringLiteral("apiVersion")];
    if (!version.isNull() && !version.isString()) {
        *error = QStringLiteral("apiVersion must be text");
        return false;
    }
    // From here on the fixture is filled as the checks pass, so after a false it may hold part of
    // the data. Users and replies are appended to what is there, so the caller should start with a
    // fresh one.
    fixture->apiVersion = version.toText().toUtf8();

    const JsonValue users = root[QStringLiteral("users")];
    if (!users.isNull() && !users.isList()) {
        *error = QStringLiteral("users must be a list");
        return false;
    }
    if (users.isList()) {
        for (const JsonValue& entry : *users.toList()) {
            if (!entry.isMapLike()) {
                *error = QStringLiteral("a user must be an object");
                return false;
            }
            const JsonObjectV2 user = entry.toObject();
            // The values are matched to TestUser by position, so their order must follow that of
            // its members.
            fixture->users.append(
                { user.getString(QStringLiteral("userName")), user.getString(QStringLiteral("password")),
                    user.getString(QStringLiteral("email")), user.getString(QStringLiteral("user")),
                    user.getString(QStringLiteral("customer")), user.getString(QStringLiteral("customerName")) });
        }
    }

    fixture->records = root[QStringLiteral("records")];
    const JsonValue templates = root[QStringLiteral("generate")];
    if (!templates.isNull()) {
        // The written records are copied into a new list and the generated ones added behind them,
        // so a failing template leaves fixture->records as read. Without a written list the
        // generated records stand alone.
        auto all = std::make_shared<JsonList>();
        if (fixture->records.isList())
            *all = *fixture->records.toList();
        if (!expandTemplates(templates, *all, error))
            return false;
        fixture->records = JsonValue(all);
    }
    const JsonValue content = root[QStringLiteral("content")];
    if (!content.isNull() && !content.isMapLike()) {
        *error = QStringLiteral("content must be an object");
        return false;
    }
    if (content.isMapLike())
        fixture->content = content.toObject();

    const JsonValue replies = root[QStringLiteral("replies")];
    if (!replies.isNull() && !replies.isMapLike()) {
        *error = QStringLiteral("replies must be an object");
        return false;
    }
    if (replies.isMapLike()) {
        for (const auto& [address, value] : replies.toObject().entries()) {
            if (!value.isMapLike()) {
                *error = QStringLiteral("a reply must be an object");
                return false;
            }
            // The reply is turned back into JSON text here, so the fixture holds bytes and not a
            // parsed object.
            fixture->replies.append({ address, value.toObject().toUtf8() });
        }
    }
    return true;
}

} // namespace ServerJson
