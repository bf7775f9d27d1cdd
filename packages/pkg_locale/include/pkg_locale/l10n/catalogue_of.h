#pragma once

#include <QLocale>

#include <stdexcept>
#include <string>

// The English or Dutch variant of a package's text catalogue for the locale's language; any other language throws
// std::invalid_argument naming the locale and the catalogue.
template <typename Catalogue, typename English, typename Dutch>
[[nodiscard]] const Catalogue& catalogueOf(const QLocale& locale, const char* catalogueName)
{
    static const English english;
    static const Dutch dutch;
    switch (locale.language()) {
    case QLocale::English:
        return english;
    case QLocale::Dutch:
        return dutch;
    default:
        throw std::invalid_argument(std::string(catalogueName) + ".of() called for unsupported locale \""
            + locale.name().toStdString() + "\": only en and nl are offered");
    }
}
