#pragma once

// The Upload dialog of the files application, as the upload journeys open it and walk it.
#include "journey.h"

#include "file_rows.h"

#include <QFileDialog>
#include <QStringList>
#include <QTest>

namespace uploadSteps {

using namespace fileRows;

inline QWidget* uploadDialog(Journey& journey)
{
    auto* dialog = journey.window().findChild<QWidget*>(QStringLiteral("uploadDialog"));
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// The Upload dialog opened from the files application's drawer, by the entry and sub-entry of those texts.
inline bool openUpload(Journey& journey, const QStringList& texts)
{
    return drawerChoice(journey, texts.at(1), texts.at(2))
        && journey.waitFor([&] { return uploadDialog(journey) != nullptr; }, QStringLiteral("the Upload dialog"));
}

// Browse clicked in the open Upload dialog, until the file dialog is up with the keys.
inline bool browse(Journey& journey)
{
    return clickOnTop(
               journey, [&] { return reachableIn(uploadDialog(journey), QStringLiteral("browseButton")); },
               QStringLiteral("Browse"))
        && journey.waitFor(
            [&] {
                auto* picker = journey.window().findChild<QFileDialog*>();
                return picker && picker->isVisible() && picker->isAncestorOf(journey.focused());
            },
            QStringLiteral("the file dialog with the keyboard focus"));
}

// The rows of a journey in both languages: the locale and the texts of the application, the drawer entry and its
// sub-entry that open the dialog.
inline void languageRows()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("en") << QStringLiteral("en_US")
                        << QStringList { QStringLiteral("Files and folders"), QStringLiteral("Transfer"),
                               QStringLiteral("Upload") };
    QTest::newRow("nl") << QStringLiteral("nl_NL")
                        << QStringList { QStringLiteral("Bestanden en mappen"), QStringLiteral("Overdracht"),
                               QStringLiteral("Upload") };
}

} // namespace uploadSteps
