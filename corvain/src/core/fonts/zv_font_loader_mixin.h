#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QFuture>
#include <QList>

// Registers the current customer's font files, from its server folder "Fonts", with the font registry.
class ZVFontLoaderMixin
{
public:
    virtual ~ZVFontLoaderMixin() = default;

    // Completes once the list of font files has been fetched and handed on, or the fetch failed; never fails.
    QFuture<void> doLoadFonts();

protected:
    void _loadFonts(const QList<JsonObjectV2>& files);
};
