/*
 * Writes log lines headed by the name of the calling method, taken from std::source_location. The
 * level methods pass their message to logLine, which tests the level, builds the text and hands it
 * to QMessageLogger with the caller's file and line. contextName cuts a function signature down to
 * the form "Class.method", while contextOfApp takes a word from a line of a stack trace instead.
 */
#include "pkg_core/mixins/zv_tracer_mixin.h"

#include <QStringList>

namespace {

const QString s_unknown = QStringLiteral("<unknown>");

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Where the parameter list starts: the first "(" outside template arguments, past an operator's own symbol.
qsizetype parameterListStart(QStringView signature)
{
    static const QLatin1String operatorWord("operator");
    int angles = 0;
    for (qsizetype at = 0; at < signature.size(); ++at) {
        const QChar c = signature[at];
        // The word must stand alone, so neither "my_operator" nor "operators" matches. Operators
        // need their own path because the "<" in "operator<" would otherwise be counted as an
        // opening angle.
        if (angles == 0 && signature.mid(at).startsWith(operatorWord)
            && (at == 0 || !isIdentifierChar(signature[at - 1]))
            && (at + operatorWord.size() >= signature.size()
                || !isIdentifierChar(signature[at + operatorWord.size()]))) {
            // The call operator's own "()" is stepped over: in "A::operator()(int)" the result is
            // the parenthesis before "int".
            qsizetype next = at + operatorWord.size();
            if (signature.mid(next).startsWith(QLatin1String("()")))
                next += 2;
            while (next < signature.size() && signature[next] != QLatin1Char('('))
                ++next;
            return next;
        }
        if (c == QLatin1Char('<'))
            ++angles;
        else if (c == QLatin1Char('>'))
            --angles;
        else if (c == QLatin1Char('(') && angles == 0)
            return at;
    }
    // Without a parameter list the whole signature counts as the head.
    return signature.size();
}

// Splits at separator where it stands outside template arguments.
QStringList splitOutsideAngles(QStringView text, QStringView separator)
{
    // Splitting "A<b::c>::d" at "::" gives "A<b::c>" and "d". There is at least one part, which is
    // empty for empty text.
    QStringList parts;
    int angles = 0;
    qsizetype from = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c == QLatin1Char('<'))
            ++angles;
        else if (c == QLatin1Char('>'))
            --angles;
        else if (angles == 0 && text.mid(at).startsWith(separator)) {
            parts.append(text.mid(from, at - from).toString());
            // The loop adds the last step itself, so only the rest of the separator is skipped
            // here.
            at += separator.size() - 1;
            from = at + 1;
        }
    }
    parts.append(text.mid(from).toString());
    return parts;
}

QString withoutTemplateArguments(const QString& name)
{
    // A name that begins with "<", such as a compiler's name for a lambda, is kept whole; cutting
    // it would leave nothing.
    const qsizetype open = name.indexOf(QLatin1Char('<'));
    return open > 0 ? name.left(open) : name;
}

QString contextText(const std::source_location& caller, const std::optional<QString>& message)
{
    const QString name = ZVTracerMixin::contextName(QString::fromUtf8(caller.function_name()));
    // With a message the text reads "Class.method(message)", without one just "Class.method".
    return message ? name + QLatin1Char('(') + *message + QLatin1Char(')') : name;
}

// The level test comes first: the program logs at WARNING, so most calls end here.
void logLine(const QLoggingCategory& logger, QtMsgType type, const std::source_location& caller,
    const std::optional<QString>& message)
{
    if (!logger.isEnabled(type))
        return;
    const QString text = contextText(caller, message);
    const QMessageLogger line(
        caller.file_name(), static_cast<int>(caller.line()), caller.function_name(), logger.categoryName());
    switch (type) {
    case QtDebugMsg:
        // The text is passed as an argument, so a percent sign in a message is printed and not
        // read as a format.
        line.debug("%ls", qUtf16Printable(text));
        break;
    case QtInfoMsg:
        line.info("%ls", qUtf16Printable(text));
        break;
    default:
        line.warning("%ls", qUtf16Printable(text));
        break;
    }
}

} // namespace

void ZVTracerMixin::trace(
    const QLoggingCategory& logger, const std::optional<QString>& message, const std::source_location& caller)
{
    logLine(logger, QtInfoMsg, caller, message);
}

void ZVTracerMixin::finest(const QLoggingCategory& logger, const QString& message, const std::source_location& caller)
{
    logLine(logger, QtDebugMsg, caller, message);
}

void ZVTracerMixin::config(
    const QLoggingCategory& logger, const std::optional<QString>& message, const std::source_location& caller)
{
    logLine(logger, QtDebugMsg, caller, message);
}

void ZVTracerMixin::warning(const QLoggingCategory& logger, const QString& message, const std::source_location& caller)
{
    logLine(logger, QtWarningMsg, caller, message);
}

QString ZVTracerMixin::contextName(QStringView signature)
{
    // GCC appends the arguments of a template instantiation, as in " [with T = int]"; they are cut
    // off before the signature is scanned.
    const qsizetype with = signature.indexOf(QLatin1String(" [with "));
    if (with >= 0)
        signature = signature.left(with);
    // For "static void ns::Box<int>::put(int)" the head ends before "(int)", its last word is
    // "ns::Box<int>::put", the last two scopes are "Box<int>" and "put", and the result is
    // "Box.put". Template arguments go last, since the splits rely on balanced angles.
    const QStringView head = signature.left(parameterListStart(signature)).trimmed();
    const QStringList words = splitOutsideAngles(head, u" ");
    if (words.isEmpty() || words.last().isEmpty())
        return s_unknown;
    QStringList scopes = splitOutsideAngles(words.last(), u"::");
    if (scopes.size() > 2)
        scopes = scopes.mid(scopes.size() - 2);
    for (QString& scope : scopes)
        scope = withoutTemplateArguments(scope);
    return scopes.join(QLatin1Char('.'));
}

QString ZVTracerMixin::contextOfApp(const QString& stackTrace, int skip)
{
    const QStringList lines = stackTrace.split(QLatin1Char('\n'));
    if (skip < 0 || lines.size() <= skip)
        return s_unknown;
    // The second to last word is taken: "#2 App.run (app:10)" gives "App.run".
    QStringList parts = lines[skip].trimmed().split(QLatin1Char(' '));
    if (parts.size() < 2)
        return s_unknown;
    return parts[parts.size() - 2];
}
