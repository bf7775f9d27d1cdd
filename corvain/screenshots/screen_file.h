#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

#include <cstdio>

// Lets the window settle for settleMs, grabs it and writes it as <folder>/<name>-<language>.png; prints the path
// written, or on standard error why it was not.
inline void saveScreen(QWidget& window, const QString& folder, const QString& name, const QString& language,
    int settleMs = 400)
{
    QTest::qWait(settleMs);
    const QString path = folder + u'/' + name + u'-' + language + QStringLiteral(".png");
    if (!window.grab().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}
