#include "server_json.h"

#include <simdjson.h>

namespace ServerJson {

QByteArray string(const QString& text)
{
    QByteArray out = "\"";
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c.unicode() < 0x20)
                out += "\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
            else
                out += QString(c).toUtf8();
        }
    }
    return out + '"';
}

QByteArray reply(const QByteArray& status, const QByteArray& resultJson)
{
    return "{\"status\":" + string(QString::fromUtf8(status)) + ",\"result\":" + resultJson + '}';
}

QByteArray textReply(const QByteArray& status, const QString& text)
{
    return reply(status, string(text));
}

namespace {

QString toQString(std::string_view view)
{
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

} // namespace

bool parseFixture(const QByteArray& text, Fixture* fixture, QString* error)
{
    using namespace simdjson;
    ondemand::parser parser;
    const padded_string padded(text.constData(), size_t(text.size()));
    ondemand::document doc;
    ondemand::object root;
    if (parser.iterate(padded).get(doc) || doc.get_object().get(root)) {
        *error = QStringLiteral("not a JSON object");
        return false;
    }
    for (auto field : root) {
        std::string_view key;
        if (field.unescaped_key().get(key)) {
            *error = QStringLiteral("bad key");
            return false;
        }
        if (key == "apiVersion") {
            std::string_view version;
            if (field.value().get_string().get(version)) {
                *error = QStringLiteral("apiVersion must be text");
                return false;
            }
            fixture->apiVersion = QByteArray(version.data(), qsizetype(version.size()));
        } else if (key == "users") {
            ondemand::array users;
            if (field.value().get_array().get(users)) {
                *error = QStringLiteral("users must be a list");
                return false;
            }
            for (auto entry : users) {
                ondemand::object object;
                if (entry.get_object().get(object)) {
                    *error = QStringLiteral("a user must be an object");
                    return false;
                }
                TestUser user;
                for (auto userField : object) {
                    std::string_view name;
                    std::string_view value;
                    if (userField.unescaped_key().get(name) || userField.value().get_string().get(value)) {
                        *error = QStringLiteral("user fields must be texts");
                        return false;
                    }
                    const QString v = toQString(value);
                    if (name == "userName")
                        user.userName = v;
                    else if (name == "password")
                        user.password = v;
                    else if (name == "email")
                        user.email = v;
                    else if (name == "user")
                        user.userId = v;
                    else if (name == "customer")
                        user.customerId = v;
                    else if (name == "customerName")
                        user.customerName = v;
                }
                fixture->users.append(user);
            }
        } else if (key == "replies") {
            ondemand::object replies;
            if (field.value().get_object().get(replies)) {
                *error = QStringLiteral("replies must be an object");
                return false;
            }
            for (auto entry : replies) {
                std::string_view address;
                ondemand::object replyObject;
                std::string_view raw;
                if (entry.unescaped_key().get(address) || entry.value().get_object().get(replyObject)
                    || replyObject.raw_json().get(raw)) {
                    *error = QStringLiteral("a reply must be an object");
                    return false;
                }
                fixture->replies.append(
                    { toQString(address), QByteArray(raw.data(), qsizetype(raw.size())).trimmed() });
            }
        }
    }
    return true;
}

} // namespace ServerJson
