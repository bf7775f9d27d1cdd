#pragma once

#include "base/dialogs/zv_yes_no_dialog.h"
#include "core/flux/future_helpers.h"
#include "l10n/melvane_text.h"

#include <QPointer>
#include <QStringList>

#include <functional>

// The question asked before edits that are not saved are closed away: "yes" closes without saving.
namespace UnsavedChangesQuestion {

// More names than this would not fit the dialog.
inline constexpr qsizetype namedAtMost = 3;

// The edits named after a text: " (File 'a', File 'b')", nothing for none.
inline QString named(const QStringList& edits)
{
    if (edits.isEmpty())
        return {};
    return QStringLiteral(" (") + edits.mid(0, namedAtMost).join(QStringLiteral(", "))
        + (edits.size() > namedAtMost ? QStringLiteral(", …)") : QStringLiteral(")"));
}

// Opens it over the window of context, in the language there, naming the edits in unsaved when there are any.
inline ZVYesNoDialog* show(QWidget* context, const QStringList& unsaved = {})
{
    const bool dutch = MelvaneText::of(context).isDutch();
    const QString names = named(unsaved);
    return ZVYesNoDialog::show(context,
        { .header =
                [dutch] {
                    return dutch ? QStringLiteral("Niet opgeslagen wijzigingen") : QStringLiteral("Unsaved changes");
                },
            .question =
                [dutch, names]() -> QString {
                    return (dutch ? QStringLiteral("Sluiten zonder je wijzigingen op te slaan")
                                  : QStringLiteral("Close without saving your changes"))
                        + names;
                },
            .icon = ZVIcons::warning });
}

// With nothing unsaved, proceed runs at once; else the question names the edits and proceed waits for its "yes",
// run while owner lives. While question holds an open question, a second press asks nothing.
inline void confirmThen(QWidget* context, QObject* owner, const QStringList& unsaved, QPointer<ZVYesNoDialog>& question,
    std::function<void()> proceed)
{
    if (question)
        return;
    if (unsaved.isEmpty()) {
        proceed();
        return;
    }
    question = show(context, unsaved);
    onSettled(question->result(), owner, [proceed = std::move(proceed)](QFuture<QString> answer) {
        if (answer.resultCount() == 1 && answer.result() == QLatin1String("yes"))
            proceed();
    });
}

} // namespace UnsavedChangesQuestion
