#pragma once

#include "core/io/local_event_bus.h"
#include "core/models/zv_user_model.h"
#include "widgets/toast/toast_overlay.h"

#include "pkg_core/filesystem/zv_paths.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// What the tests of messages, toasts and dialogs stand on: a home folder of their own with an empty Downloads
// folder, a logged-in user, the local event bus and a manual timer source in place of the default one. Made per
// test function; the home folder is set once per program.
struct MessageFixture
{
    ZVUserModel* user = nullptr;
    LocalEventBus* bus = nullptr;
    ZVManualTimerSource timers;

    MessageFixture()
    {
        static QTemporaryDir home;
        qputenv("HOME", home.path().toUtf8());
        const QString downloads = QDir::home().filePath(QStringLiteral("Downloads"));
        QDir(downloads).removeRecursively();
        QDir().mkpath(downloads);
        ZVPaths::resetForTests();
        ServiceRegistry::reset();
        user = ServiceRegistry::registerSingleton<ZVApiUserModel, ZVUserModel>(std::make_unique<ZVUserModel>());
        user->setUserId(QStringLiteral("#5:1"));
        bus = ServiceRegistry::registerSingleton<LocalApiEventBus, LocalEventBus>(std::make_unique<LocalEventBus>());
        ZVTimerSource::setDefault(&timers);
    }

    ~MessageFixture()
    {
        Microtasks::drain();
        ServiceRegistry::reset();
        ZVTimerSource::setDefault(nullptr);
    }

    [[nodiscard]] static QString home() { return QDir::homePath(); }
    [[nodiscard]] static QString downloads() { return QDir::home().filePath(QStringLiteral("Downloads")); }
};

// A window as start-up builds it: the toast layer with the root view in it and one footer component at the bottom
// right of the root view.
template <typename Component> struct FooterWindow
{
    ToastOverlay overlay;
    Component* component = nullptr;

    FooterWindow()
    {
        overlay.resize(1000, 700);
        auto* root = new QWidget;
        auto* layout = new QVBoxLayout(root);
        layout->addStretch(1);
        component = new Component;
        layout->addWidget(component, 0, Qt::AlignRight);
        overlay.setChild(root);
        overlay.show();
    }
};
