/*
 * Checks a value type that describes an application component, and the events that go with it. An
 * info is filled with designated initialisers and then written as an ordered map, as JSON or as
 * readable text, or copied under a new component id. The tests share no state and need no window.
 */
#include "application/zv_application_events.h"
#include "application/zv_application_info.h"

#include <QTest>

class TestZVApplicationInfo : public QObject
{
    Q_OBJECT

private slots:
    void defaultMapForm();
    void copyWithDropsReferenceAndEditNext();
    void filledMapAndTextForms();
    void events();
};

void TestZVApplicationInfo::defaultMapForm()
{
    const JsonMapPtr map = ZVApplicationInfo {}.toMap();
    // The keys are compared as a list, so their order counts as well as their names.
    QCOMPARE(map->keys(),
        (QStringList { "parentId", "componentRef", "componentId", "componentTag", "componentUnique", "payload", "modal",
            "fullWidth", "ignorePayload", "requestEditNext", "childApp", "pushValue" }));
    // A parentId that was not set is written as null, an unset componentId as an empty text.
    QCOMPARE(ZVApplicationInfo {}.toJson().toString(),
        QStringLiteral("{\"parentId\":null,\"componentRef\":null,\"componentId\":\"\",\"componentTag\":\"\","
                       "\"componentUnique\":\"\",\"payload\":\"\",\"modal\":false,\"fullWidth\":false,"
                       "\"ignorePayload\":false,\"requestEditNext\":false,\"childApp\":null,\"pushValue\":\"\"}"));
}

void TestZVApplicationInfo::copyWithDropsReferenceAndEditNext()
{
    // The fields get values other than their defaults, so that one lost in the copy shows.
    // Designated initialisers must follow the order of declaration: pushValue stands before modal
    // here, although it comes last in the map.
    const ZVApplicationInfo info { .parentId = QStringLiteral("screen-1"),
        .componentRef = JsonValue("ref"),
        .componentTag = QStringLiteral("zv-file-system-app"),
        .componentUnique = QStringLiteral("imagebank"),
        .payload = QStringLiteral(R"({"readOnly":false})"),
        .pushValue = QStringLiteral("p"),
        .modal = true,
        .fullWidth = true,
        .ignorePayload = true,
        .requestEditNext = true };
    const ZVApplicationInfo copy = info.copyWith(QStringLiteral("uuid-1"));
    QCOMPARE(copy.componentId, QStringLiteral("uuid-1"));
    QCOMPARE(copy.parentId, QStringLiteral("screen-1"));
    // These two fall back to their defaults; the fields checked below keep their values.
    QVERIFY(copy.componentRef.isNull());
    QVERIFY(!copy.requestEditNext);
    QCOMPARE(copy.componentTag, info.componentTag);
    QCOMPARE(copy.componentUnique, info.componentUnique);
    QCOMPARE(copy.payload, info.payload);
    QCOMPARE(copy.pushValue, info.pushValue);
    QVERIFY(copy.modal && copy.fullWidth && copy.ignorePayload);
    // copyWith leaves its source alone: the new id is in the copy only.
    QVERIFY(info.componentId.isEmpty());
}

void TestZVApplicationInfo::filledMapAndTextForms()
{
    const ZVApplicationInfo info { .componentId = QStringLiteral("c"), .componentTag = QStringLiteral("zv-x") };
    QCOMPARE(info.toJson().getString(QStringLiteral("componentTag")), QStringLiteral("zv-x"));
    // Unlike the JSON, the text form puts no quotes around keys and values.
    QVERIFY(info.toString().startsWith(QStringLiteral("{parentId: null, componentRef: null, componentId: c,")));
}

void TestZVApplicationInfo::events()
{
    const ZVApplicationInfoRequestEvent request { .componentId = QStringLiteral("c") };
    QVERIFY(request.info.isMap());
    // An info that is left out is an empty map and not null.
    QVERIFY(request.info.toMap()->isEmpty());
    int language = 0;
    // The caption travels as a function, so the same response gives another text once the language
    // has changed.
    const ZVApplicationCaptionResponseEvent response { .componentId = QStringLiteral("c"),
        .caption = [&language] { return language == 0 ? QStringLiteral("Bestand") : QStringLiteral("File"); } };
    QCOMPARE(response.caption(), QStringLiteral("Bestand"));
    language = 1;
    QCOMPARE(response.caption(), QStringLiteral("File"));
}

QTEST_GUILESS_MAIN(TestZVApplicationInfo)
#include "tst_zv_application_info.moc"
