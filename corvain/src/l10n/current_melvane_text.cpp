#include "l10n/current_melvane_text.h"

#include "l10n/melvane_text.h"

const MelvaneText& currentMelvaneText()
{
    try {
        return lookupMelvaneText(QLocale());
    } catch (const UnsupportedLocaleError&) {
        return appTextEN();
    }
}
