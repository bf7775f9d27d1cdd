/*
 * Logs a user in against the loopback server and opens the PDF template panel in a window, so that
 * a test can drive the editor and read what it reported. The session's start() has to succeed
 * before a Designer is built, because the panel is laid out in the window made there. Application
 * errors and confirmations gather in the session, the panel's own bus messages in the Designer. A
 * Designer must go before its session: the window owns the panel as a child and would otherwise
 * delete it first.
 */
#pragma once

#include "metadata_session.h"
#include "titled_errors.h"

#include "base/desktop/zv_desktop_configuration_model.h"
#include "core/flux/files_store.h"
#include "core/fonts/zv_font_registry.h"
#include "core/providers/melvane_providers.h"

#include "pkg_core_vantle/extensions/navigator_key.h"
#include "pkg_melvane_api/io/local_api_events.h"

#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/plumetta/zv_file_record_editor_pdf_template_slideout.h"
#include "widgets/plumetta/zv_plumetta_metadata_form.h"
#include "widgets/plumetta/zv_plumetta_panels.h"
#include "widgets/plumetta/zv_plumetta_record_editor.h"

#include "pkg_plumetta/events/plumetta_event_bus.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// A session logged in as torvin (or another user), with the messages of the local event bus written down and a window
// for the screens.
struct PlumettaSession
{
    // Declared first and so destroyed last, after the window and its widgets.
    MetadataSession metadata;
    QStringList errors;
    QStringList oks;
    std::unique_ptr<QWidget> window;

    bool start(const QString& userName = QStringLiteral("torvin"), const QString& password = QStringLiteral("torvin"))
    {
        if (!metadata.logIn(userName, password))
            return false;
        // Subscribed after the login, so both lists leave out what the login itself reported but
        // take in messages from the font loading below.
        auto& bus = ServiceRegistry::get<LocalEventBus>();
        bus.ErrorEventHandling.OnError(metadata.context.get(), "errors",
            [this](const SimpleErrorEvent& event) { errors << titledMessage(event); });
        bus.ErrorEventHandling.OnOk(
            metadata.context.get(), "oks", [this](const SimpleOkEvent& event) { oks << event.message; });
        // The fonts of torvin's "Fonts" folder, loaded as the desktop loads them after a login.
        if (!loadFonts())
            return false;
        window = std::make_unique<QWidget>();
        window->resize(1366, 768);
        navigatorKey.setCurrentContext(window.get());
        return true;
    }
    // Runs before the members are destroyed, so the global key never points at a deleted window.
    ~PlumettaSession() { navigatorKey.setCurrentContext(nullptr); }

    // Lists the folder's font files and waits until every family's files have been downloaded and registered.
    static bool loadFonts()
    {
        ZVDesktopConfigurationModel desktop;
        const QFuture<void> listed = desktop.doLoadFonts();
        if (!QTest::qWaitFor([&] { return listed.isFinished(); }, 10000))
            return false;
        ZVFontRegistry& registry = ZVFontRegistry::instance();
        // Families load one after another with 10 seconds each, so three slow ones may take up to
        // 30 seconds.
        for (const QString& family : registry.families()) {
            const QFuture<void> loaded = registry.requestFamily(family);
            if (!QTest::qWaitFor([&] { return loaded.isFinished(); }, 10000))
                return false;
        }
        return true;
    }

    TestServer& server() { return *metadata.session->server; }
    [[nodiscard]] JsonObjectV2 stored(const QString& rid)
    {
        // An unknown record id gives an empty object, not a failure.
        return server().records().record(rid).value_or(JsonObjectV2());
    }
};

// The template side panel in the session's window over a record, ready once its canvas has loaded.
class Designer
{
public:
    Designer(PlumettaSession& session, const DatabaseObject& record, bool waitForLoad = true)
    {
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("designer"));
        parameters.put(QStringLiteral("payload"), DatabaseObject(record).toString());
        panel = new ZVFileRecordEditorPdfTemplateSlideout(parameters, session.window.get());
        // A widget holds one layout, so a later Designer in the same session reuses the first
        // one's.
        auto* layout = session.window->layout() ? session.window->layout() : new QVBoxLayout(session.window.get());
        layout->addWidget(panel);
        // Subscribed before the window is shown, so that the load event awaited below is caught.
        panel->bus()->subscribe<PlumettaMessage>(
            panel, [this](const PlumettaMessage& message) { messages << message.toString(); });
        session.window->show();
        // Without waitForLoad this is true at once and says nothing about the canvas. The match is
        // on the whole message text, both spaces included.
        loaded = !waitForLoad
            || QTest::qWaitFor(
                [this] { return messages.contains(QStringLiteral("event:  CanvasLoadReadyEvent()")); }, 10000);
        // Awaited in either case, with the outcome dropped: after 5 seconds without a state,
        // field() returns null.
        static_cast<void>(
            QTest::qWaitFor([this] { return editor()->panels()->form()->containerState() != nullptr; }, 5000));
    }
    ~Designer() { delete panel; }

    ZVPlumettaRecordEditor* editor() const { return panel->editor(); }
    IMetadataEditorState* field(const QString& name) const
    {
        auto* state = editor()->panels()->form()->containerState();
        return state ? state->getEditor(name) : nullptr;
    }
    bool idle() const
    {
        // Returns at once when the editor is already idle, false if still busy after 10 seconds.
        return QTest::qWaitFor([this] { return !editor()->isBusy(); }, 10000);
    }

    ZVFileRecordEditorPdfTemplateSlideout* panel = nullptr;
    QStringList messages;
    bool loaded = false;
};
