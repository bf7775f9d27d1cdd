/*
 * Drives ZVFieldSelectDialog through its picklist as a user would and checks what reaches the
 * host. The host is played by m_host, m_applied and m_cancelled, which the dialog's callbacks
 * write. A test calls open() first, which puts the starting fields in m_host and builds the
 * dialog, then acts on the picklist and compares m_host with the expected names. init() starts a
 * new ListFiltersBed before every test row, and cleanup() destroys the dialog before that bed.
 */
#include "list_filters_fixture.h"

#include "base/dialogs/zv_field_select_dialog.h"
#include "base/dialogs/zv_saved_set_dialogs.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/zv_listbox.h"
#include "widgets/zv_picklist.h"

#include <pkg_widgets/input/zv_text_input.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTest>

namespace {

QStringList namesOf(const QList<DatabaseObject>& records)
{
    QStringList names;
    for (const DatabaseObject& record : records)
        names << record.name();
    return names;
}

// Must keep exactly fifteen names: atMostFifteen() expects the counter at 15/15 and fourteen host
// fields after one removal.
const QStringList fifteen { "name", "titel", "beschrijving", "contactadres", "kenmerk", "testnotitie", "oplage",
    "paginas", "formaat", "gewicht", "verkoopprijs", "spoed", "gecontroleerd", "dubbelzijdig", "afgiftedatum" };

// The texts a list shows, top to bottom.
QStringList textsOf(ZVListbox* list)
{
    QStringList texts;
    auto* view = list->findChild<QListWidget*>();
    // Without a QListWidget inside the list the loop does not run and the result is empty, so the
    // caller gets a failed comparison instead of a null access.
    for (int row = 0; view && row < view->count(); ++row)
        texts << view->item(row)->text();
    return texts;
}

} // namespace

class TstFieldSelectDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_bed = std::make_unique<ListFiltersBed>();
        // When the bed does not start, Qt Test skips the test function, so no test runs against a
        // half-built bed.
        QVERIFY(m_bed->start());
        m_host.clear();
        m_applied = 0;
        m_cancelled = 0;
    }

    void cleanup()
    {
        // The dialog goes first, while the bed it was built on still exists.
        m_dialog.reset();
        // alikeLabelsToldApart() changes the default locale of the whole process; it is put back
        // here, so that a failed row cannot pass its language on to the next test.
        QLocale::setDefault(m_locale);
        m_bed.reset();
    }

    // Fifteen chosen: nothing more goes in until one is taken out; the counter says so.
    void atMostFifteen()
    {
        ZVFieldSelectDialog& dialog = open(fifteen);
        ZVPicklist* picklist = dialog.picklist();
        QCOMPARE(picklist->itemsRight().size(), 15);
        QCOMPARE(picklist->counter()->text(), QStringLiteral("15/15"));
        picklist->leftList()->_ON_ItemClick(picklist->itemsLeft().first());
        QVERIFY(!picklist->canAdd());
        picklist->rightList()->_ON_ItemClick(picklist->itemsRight().first());
        picklist->_ON_Remove();
        QCOMPARE(m_host.size(), 14);
        picklist->leftList()->clearSelected();
        picklist->leftList()->_ON_ItemClick(picklist->itemsLeft().first());
        QVERIFY(picklist->canAdd());
    }

    // Offered: the File definitions with a viewer, active, not excluded and not chosen, sorted by name; a chosen
    // field whose definition is inactive is not shown and leaves the host's fields at the next addition.
    void offeredAndDeactivated()
    {
        // Of the three fields only titel is shown as chosen, so after one addition the host holds
        // titel and the new field: two names, not four.
        ZVFieldSelectDialog& dialog = open({ "oudeCode", "titel", "unknown" }, { "name" });
        const QStringList offered = namesOf(dialog.picklist()->itemsLeft());
        QVERIFY(!offered.contains(QStringLiteral("oudeCode")));
        QVERIFY(!offered.contains(QStringLiteral("name")));
        QVERIFY(!offered.contains(QStringLiteral("titel")));
        QVERIFY(offered.contains(QStringLiteral("kenmerk")));
        QCOMPARE(namesOf(dialog.picklist()->itemsRight()), QStringList({ "titel" }));
        QStringList sorted = offered;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(namesOf(dialog.picklist()->leftList()->shownItems()), sorted);

        dialog.picklist()->leftList()->_ON_ItemClick(dialog.picklist()->itemsLeft().first());
        dialog.picklist()->_ON_Add();
        QCOMPARE(m_host.size(), 2);
        QCOMPARE(m_host.first(), QStringLiteral("titel"));
        QVERIFY(!m_host.contains(QStringLiteral("oudeCode")));
    }

    // Three changes, then Cancel (or a logout): the host gets back exactly the fields of the opening.
    void cancelGivesBackTheOpening_data()
    {
        QTest::addColumn<bool>("logout");
        QTest::newRow("cancel") << false;
        QTest::newRow("logged out") << true;
    }

    void cancelGivesBackTheOpening()
    {
        QFETCH(bool, logout);
        const QStringList opening { "kenmerk", "name", "titel" };
        // A move, a removal and an addition follow, so both the order and the set of fields differ
        // from the opening; giving back just one of the two would fail the last comparison.
        ZVFieldSelectDialog& dialog = open(opening);
        ZVPicklist* picklist = dialog.picklist();
        picklist->rightList()->_ON_ItemClick(picklist->itemsRight().at(2));
        picklist->_ON_MoveToTop();
        picklist->rightList()->clearSelected();
        picklist->rightList()->_ON_ItemClick(picklist->itemsRight().at(1));
        picklist->_ON_Remove();
        picklist->leftList()->_ON_ItemClick(picklist->itemsLeft().first());
        picklist->_ON_Add();
        QVERIFY(m_host != opening);
        if (logout) {
            m_bed->fixture.localBus->UserEventHandling.FireUserLoggedOut();
            // Runs the queued microtasks, so that work the logout put off is done before the host
            // is compared.
            Microtasks::drain();
        } else {
            static_cast<QAbstractButton*>(dialog.button(QStringLiteral("cancel")))->click();
        }
        QCOMPARE(m_host, opening);
        QCOMPARE(m_cancelled, 1);
    }

    // Fields whose labels are alike ("Order") are shown with their names beside them, in either list and either
    // language; a field with a label of its own shows just that.
    void alikeLabelsToldApart_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("alone");
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("Order (bestellen)")
                            << QStringLiteral("Order limit");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Bestellen (bestellen)")
                            << QStringLiteral("Bestellimiet");
    }
    void alikeLabelsToldApart()
    {
        QFETCH(QString, locale);
        QFETCH(QString, chosen);
        QFETCH(QString, alone);
        // Set before open(), so the dialog is built under the language of the row.
        QLocale::setDefault(QLocale(locale));
        ZVFieldSelectDialog& dialog = open({ "bestellen" });
        const QStringList right = textsOf(dialog.picklist()->rightList());
        const QStringList shown = textsOf(dialog.picklist()->leftList()) + right;
        QCOMPARE(right, QStringList { chosen });
        QVERIFY2(shown.contains(alone), qPrintable(shown.join(u'|')));
        // A set drops equal texts, so equal sizes mean that no two entries look the same, even
        // when one stands left and the other right.
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), shown.size());
    }

    // The search text narrows both lists.
    void searchNarrowsBothLists()
    {
        ZVFieldSelectDialog& dialog = open({ "verschijningsdatum", "titel" });
        QTest::keyClicks(dialog.search()->input()->lineEdit(), QStringLiteral("DATUM"));
        // Moves the bed's timers on by 300 instead of waiting in real time; the lists are compared
        // after that. The upper-case input still has to find names such as afgiftedatum.
        m_bed->clock.timers.advance(300);
        QCOMPARE(
            namesOf(dialog.picklist()->leftList()->shownItems()), QStringList({ "afgiftedatum", "form_einddatum" }));
        QCOMPARE(namesOf(dialog.picklist()->rightList()->shownItems()), QStringList({ "verschijningsdatum" }));
    }

    // A loaded field set goes to the host and is applied at once.
    void loadedSetIsApplied()
    {
        // Stored before the dialog opens. The key contains files-Morvelt, the cookieSettingsName
        // that open() passes, which ties the saved set to this dialog.
        m_bed->store(QStringLiteral("zv-list-field-select-saved-files-Morvelt-vantle"),
            QStringLiteral("{\"definitions\":[{\"active\":1,\"name\":\"short\",\"names\":[\"name\",\"oplage\"]}]}"));
        QWidget window;
        window.resize(1200, 800);
        window.show();
        ZVFieldSelectDialog& dialog = open({ "titel" }, {}, &window);
        static_cast<QAbstractButton*>(dialog.button(QStringLiteral("load")))->click();
        ZVFieldSelectLoadDialog* load = nullptr;
        // The load dialog may appear later, so the search is repeated, and each try assigns the
        // pointer anew. Its entries are read after its settings are done.
        QTRY_VERIFY((load = window.findChild<ZVFieldSelectLoadDialog*>()));
        QTRY_VERIFY(load->isCookieSettingsDone());
        load->_ON_ItemClick(load->entries().first());
        load->_ON_ApplyClick();
        m_bed->clock.timers.advance(500);
        QTRY_COMPARE(m_applied, 1);
        QCOMPARE(m_host, QStringList({ "name", "oplage" }));
        QCOMPARE(namesOf(dialog.picklist()->itemsRight()), QStringList({ "name", "oplage" }));
        // The dialog was opened into the local window, so m_dialog gives it up before that window
        // is destroyed and cleanup() has nothing left to delete.
        m_dialog.release()->deleteLater();
    }

private:
    // Fills the host and builds the dialog, inside the window when one is given and standing alone
    // otherwise. The reference is valid until the next open() or cleanup(), as m_dialog owns the
    // dialog.
    ZVFieldSelectDialog& open(const QStringList& fields, const QStringList& excluded = {}, QWidget* window = nullptr)
    {
        m_host = fields;
        ZVFieldSelectDialog::Parameters parameters { .cookieSettingsName = QStringLiteral("files-Morvelt"),
            .className = QStringLiteral("File"),
            .excludedFields = excluded,
            .fields = fields,
            .onApply = [this] { ++m_applied; },
            .onCancel = [this] { ++m_cancelled; },
            .onChanged = [this](const QStringList& names) { m_host = names; },
            .onReordered = [this](const QStringList& names) { m_host = names; } };
        if (window)
            m_dialog.reset(ZVFieldSelectDialog::open(window, parameters));
        else
            m_dialog = std::make_unique<ZVFieldSelectDialog>(parameters);
        return *m_dialog;
    }

    // Takes the default locale when the test object is constructed, before any row has changed it.
    const QLocale m_locale;
    std::unique_ptr<ListFiltersBed> m_bed;
    std::unique_ptr<ZVFieldSelectDialog> m_dialog;
    QStringList m_host;
    int m_applied = 0;
    int m_cancelled = 0;
};

QTEST_MAIN(TstFieldSelectDialog)
#include "tst_field_select_dialog.moc"
