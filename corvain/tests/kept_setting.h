#pragma once

#include "pkg_core/interfaces/i_application.h"
#include "pkg_core_vantle/utils/service_registry.h"

#include <QFuture>
#include <QString>
#include <QTest>

// A per-user setting as the client gives it to a new screen: what the last save of it stored, once that save is
// answered; empty while it cannot be read.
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
