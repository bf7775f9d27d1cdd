#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <type_traits>

// The step every record editor takes with the answer of a persister's Validate call: a valid record clears the
// form's report and says "All fields are valid"; a report that names fields says how many distinct fields (by JSON
// pointer) are in error, and apart how many findings are about the whole record, and goes to the form; any other
// failure (a refusal naming no field, a dropped connection) is reported as an error, never as valid.
class ZVServerValidation
{
public:
    // Hands the report to the form; an empty report clears the marks.
    using ShowReport = std::function<void(const JsonObjectV2& report)>;

    // The future gives true when the server found the record valid. Runs on the context's thread and is dropped
    // with the context; dutch is read when the answer is in. A Save checks without saying "All fields are valid":
    // what the user hears of it is its own outcome, and a check it could not get through is told as a Save that was
    // not made.
    template <typename R>
    [[nodiscard]] static QFuture<bool> check(QObject* context, QFuture<R> validation, std::function<bool()> dutch,
        ShowReport showReport, bool announceValid = true)
    {
        if constexpr (std::is_void_v<R>)
            return checkAnswer(context, std::move(validation), std::move(dutch), std::move(showReport), announceValid);
        else
            return checkAnswer(context, validation.then(QtFuture::Launch::Sync, [](const R&) { }), std::move(dutch),
                std::move(showReport), announceValid);
    }

    [[nodiscard]] static QFuture<bool> checkAnswer(QObject* context, QFuture<void> validation,
        std::function<bool()> dutch, ShowReport showReport, bool announceValid = true);

    // How an editor tells the server's reason for not storing a record.
    enum class ServerReasons
    {
        // Under the title that says the record was not saved, in the user's language.
        NotSaved,
        // As the common report of failures tells them.
        CommonReport,
    };

    // The one way a record editor tells what kept its Save or Create, or the check before it, from storing the
    // record: a server out of reach or an answer the connection lost is said once under a title that says the record
    // was not saved, and so is a reason the server gave (a refusal, a lock, a change meanwhile, a record that is
    // gone) unless reasons asks for the common report; anything else goes to the common report of failures.
    static void reportFailedSave(const std::exception_ptr& error, ServerReasons reasons = ServerReasons::NotSaved);

    // What one failure of a Validate call means: true when it carried a report that names at least one field, after
    // telling the user the count and showing the report; false after reporting any other failure as an error, one
    // for a Save (forSave) as reportFailedSave does.
    static bool _KT_Validation(
        const std::exception_ptr& error, bool dutch, const ShowReport& showReport, bool forSave = false);

    // The parameters of a persister's Validate: the record, the current locale code, no source.
    [[nodiscard]] static JsonObjectV2 parametersFor(const JsonObjectV2& record);

    // The number of distinct "instance"/"pointer" texts of a report's findings that name a field.
    [[nodiscard]] static qsizetype invalidFieldCount(const JsonObjectV2& report);
    // The invalid fields and the findings about the whole record together: 0 when the report names nothing.
    [[nodiscard]] static qsizetype findingCount(const JsonObjectV2& report);
    // "All fields are valid" when both are 0, else each count that is not with the plural form of the language.
    [[nodiscard]] static QString message(qsizetype invalidFields, bool dutch, qsizetype recordFindings = 0);
    // The message of what a report finds.
    [[nodiscard]] static QString reportMessage(const JsonObjectV2& report, bool dutch);
};
