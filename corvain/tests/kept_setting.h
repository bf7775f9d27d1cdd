#pragma once

#include "pkg_core/interfaces/i_application.h"
#include "pkg_core_vantle/utils/service_registry.h"

#include <QFuture>
#include <QString>
#include <QTest>

// A per-user setting as the client holds it: what the last answered save stored. A new screen reads it from there,
// so a test that opens one after a change waits for this first; empty while it cannot be read.
inline QString keptSetting(const QString& name)
{
    const QFuture<QString> read = ServiceRegistry::get<IApplication>().getCookie(name);
    if (!QTest::qWaitFor([&] { return read.isFinished(); }, 5000))
        return QString();
    try {
        return read.result();
    } catch (...) {
        return QString();
    }
}
