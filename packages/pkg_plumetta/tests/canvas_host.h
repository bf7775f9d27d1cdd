#pragma once

#include "fake_plumetta_image_provider.h"
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/extensions/navigator_key.h"
#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/widgets/helpers/plumetta_dialogs.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// A host screen as the editors build one: the canvas event bus and a test image provider above a canvas that fills
// the window, and every message on the bus written down in its text form.
class CanvasHost
{
public:
    explicit CanvasHost(PlumettaCanvasConfig config = {}, QSize size = QSize(800, 600))
        : window(std::make_unique<QWidget>())
    {
        bus = (new ZVProvider<PlumettaEventBus>(window.get(), [](QObject*) { return new PlumettaEventBus; }))->value();
        images = static_cast<FakePlumettaImageProvider*>(
            (new ZVProvider<PlumettaImageProvider>(
                 window.get(), [](QObject*) { return new FakePlumettaImageProvider; }))
                ->value());
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        canvas = new PlumettaCanvas(window.get(), std::move(config));
        layout->addWidget(canvas);
        bus->subscribe<PlumettaMessage>(
            window.get(), [this](const PlumettaMessage& message) { messages << message.toString(); });
        navigatorKey.setCurrentContext(window.get());
        window->resize(size);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
    }
    ~CanvasHost()
    {
        navigatorKey.setCurrentContext(nullptr);
        window.reset();
    }

    static JsonMapPtr document(const QString& json) { return JsonObjectV2::fromJsonString(json).heldMap(); }

    // Fires LoadAction and waits for the load to be announced.
    bool loadAndWait(const QString& json)
    {
        messages.clear();
        bus->fire(LoadAction(document(json)));
        return QTest::qWaitFor([this] { return messages.contains(QStringLiteral("event:  CanvasLoadReadyEvent()")); });
    }

    [[nodiscard]] QStringList announcements() const
    {
        // The colours a load announces come right after its page count; colour changes of edits are not counted.
        QStringList result;
        for (const QString& message : messages) {
            const bool colours = message.startsWith(QStringLiteral("event:  DocumentColorsEvent"));
            if (message.startsWith(QStringLiteral("event:  CanvasLoadReadyEvent"))
                || message.startsWith(QStringLiteral("event:  CanvasPageCountEvent"))
                || (colours && !result.isEmpty() && result.last().startsWith(QStringLiteral("event:  CanvasPageCountEvent"))))
                result << message;
        }
        return result;
    }

    [[nodiscard]] ElementModel* model(const QString& id) const { return canvas->model()->modelById(id); }

    // Lets what the messages fired so far bring about run: the bus's deliveries and the work they queue for a later
    // turn, frame callbacks among it. Zero timers run in the order they were queued, so one queued now comes after.
    void settle()
    {
        for (int round = 0; round < 2; ++round) {
            bool reached = false;
            QTimer::singleShot(0, window.get(), [&reached] { reached = true; });
            (void)QTest::qWaitFor([&reached] { return reached; }, 60000);
            Microtasks::drain();
        }
    }

    QStringList messages;
    std::unique_ptr<QWidget> window;
    PlumettaEventBus* bus = nullptr;
    FakePlumettaImageProvider* images = nullptr;
    PlumettaCanvas* canvas = nullptr;
};

namespace CanvasTest {

// A document of one A4 page "p" holding the given element objects.
inline QString onePage(const QString& children)
{
    return QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[
        {"type":"page","id":"p","size":{"width":210,"height":297},"children":[%1]}]})")
        .arg(children);
}

inline QStringList ids(const QList<ElementModel*>& models)
{
    QStringList result;
    for (const ElementModel* model : models)
        result << model->id();
    return result;
}

// Every id of the map and below it, depth first.
inline void collectIds(const JsonMapPtr& map, QStringList& out)
{
    out << map->value(QStringLiteral("id")).toText();
    if (const JsonValue* children = map->find(QStringLiteral("children")); children && children->isList()) {
        for (const JsonValue& child : std::as_const(*children->toList()))
            collectIds(child.toMap(), out);
    }
}

// The canvas editor's dialog opened last, once there is one; null when none opens.
inline QDialog* openDialog()
{
    QDialog* dialog = nullptr;
    (void)QTest::qWaitFor([&] {
        const QList<QDialog*> dialogs = PlumettaDialogs::openDialogs();
        dialog = dialogs.isEmpty() ? nullptr : dialogs.last();
        return dialog != nullptr;
    });
    return dialog;
}

} // namespace CanvasTest
