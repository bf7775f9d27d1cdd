#pragma once

#include <QFile>
#include <QFontDatabase>
#include <QTest>

// Loads Roboto from the Debian package's file; the test skips with a message when the file is not there.
#define LOAD_ROBOTO_OR_SKIP()                                                                                          \
    do {                                                                                                               \
        const QString roboto = QStringLiteral(RICH_TEXT_ROBOTO);                                                       \
        if (!QFile::exists(roboto))                                                                                    \
            QSKIP("Roboto is missing: install fonts-roboto-unhinted (scripts/debian-packages.txt)");                  \
        QVERIFY(QFontDatabase::addApplicationFont(roboto) >= 0);                                                      \
    } while (false)
