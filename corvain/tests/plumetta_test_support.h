#pragma once

#include "metadata_session.h"

#include "core/flux/files_store.h"
#include "core/providers/melvane_providers.h"

#include "pkg_core_vantle/extensions/navigator_key.h"
#include "pkg_melvane_api/io/local_api_events.h"

#include <QTest>
#include <QWidget>

#include <memory>

// A session logged in as torvin, with the messages of the local event bus written down and a window for the screens.
struct PlumettaSession
{
    MetadataSession metadata;
    QStringList errors;
    QStringList oks;
    std::unique_ptr<QWidget> window;

    bool start()
    {
        if (!metadata.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")))
            return false;
        auto& bus = ServiceRegistry::get<LocalEventBus>();
        bus.ErrorEventHandling.OnError(
            metadata.context.get(), "errors", [this](const SimpleErrorEvent& event) { errors << event.message; });
        bus.ErrorEventHandling.OnOk(
            metadata.context.get(), "oks", [this](const SimpleOkEvent& event) { oks << event.message; });
        // As the font registry lists them once torvin's font files have loaded.
        ServiceRegistry::get<MelvaneProviders>().loadedFontFiles = { QStringLiteral("Roboto-Bold.otf") };
        window = std::make_unique<QWidget>();
        window->resize(1366, 768);
        navigatorKey.setCurrentContext(window.get());
        return true;
    }
    ~PlumettaSession() { navigatorKey.setCurrentContext(nullptr); }

    TestServer& server() { return *metadata.session->server; }
    [[nodiscard]] JsonObjectV2 stored(const QString& rid)
    {
        return server().records().record(rid).value_or(JsonObjectV2());
    }
};
