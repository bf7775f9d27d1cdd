#pragma once

#include "base/dialogs/zv_yes_no_dialog.h"
#include "l10n/melvane_text.h"

#include <QStringList>

// The question asked before edits that are not saved are closed away: "yes" closes without saving.
namespace UnsavedChangesQuestion {

// More names than this would not fit the dialog.
inline constexpr qsizetype namedAtMost = 3;

// Opens it over the window of context, in the language there, naming the edits in unsaved when there are any.
inline ZVYesNoDialog* show(QWidget* context, const QStringList& unsaved = {})
{
    const bool dutch = MelvaneText::of(context).isDutch();
    QString names;
    if (!unsaved.isEmpty()) {
        names = QStringLiteral(" (") + unsaved.mid(0, namedAtMost).join(QStringLiteral(", "))
            + (unsaved.size() > namedAtMost ? QStringLiteral(", …)") : QStringLiteral(")"));
    }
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

} // namespace UnsavedChangesQuestion
