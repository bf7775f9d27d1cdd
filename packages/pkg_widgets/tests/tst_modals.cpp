/*
 * Exercises modal panels tied to an anchor widget: placement, closing, keyboard focus, refusal of
 * bad tags, and what happens when the anchor goes away. Each test gets a new window with one
 * registered anchor from init(), and most show the entry that panel() builds. Modals and anchors
 * are looked up by tag across the whole process, so cleanup() destroys the window and checks that
 * the usual modal tag is free before the next test. Waiting checks are used where a result may
 * come later, plain ones where it has to hold at once.
 */
#include "pkg_widgets/third_party/modals/modals.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

// A window with the shop-cart button as anchor.
class ModalsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    // Both point into the window's widgets without owning them. They are stale after cleanup()
    // until init() sets them again, and a test may delete the anchor itself.
    ModalAnchor* m_anchor = nullptr;
    QPushButton* m_button = nullptr;

    // The counter is held by pointer and has to outlive the modal. A modal still open when a test
    // ends is removed in cleanup(), after the test's locals are gone, so such a modal should be
    // made without a counter.
    ModalEntry* panel(int* removed = nullptr, const QString& tag = QStringLiteral("anchoredShopCartModalTag"),
        const QString& anchorTag = QStringLiteral("shopcartbuttonTag"))
    {
        auto* child = new QWidget;
        child->setObjectName(QStringLiteral("panel"));
        child->setFixedSize(200, 150);
        return new ModalEntry({ .context = m_button,
            .tag = tag,
            .anchorTag = anchorTag,
            .child = child,
            .anchorPoint = Qt::AlignTop | Qt::AlignRight,
            .modalPoint = Qt::AlignTop | Qt::AlignRight,
            .offset = QPoint(42, 0),
            .onRemove = [removed] {
                if (removed)
                    ++*removed;
            } });
    }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 600);
        auto* layout = new QVBoxLayout(m_window.get());
        m_button = new QPushButton(QStringLiteral("Cart"));
        m_anchor = new ModalAnchor(QStringLiteral("shopcartbuttonTag"), m_button);
        layout->addWidget(m_anchor, 0, Qt::AlignRight | Qt::AlignTop);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        m_window.reset();
        // Objects given to deleteLater() would otherwise wait for an event loop and could reach
        // into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shownModal(QStringLiteral("anchoredShopCartModalTag")));
    }

    void panelSitsAtTheAnchorPointWithItsOffset()
    {
        showModal(panel());
        QTRY_VERIFY(shownModal(QStringLiteral("anchoredShopCartModalTag")));
        QWidget* child = shownModal(QStringLiteral("anchoredShopCartModalTag"))->child();
        // Uses width() and not rect().topRight(), which lies one pixel further left. Both corners
        // are mapped to the window so that they can be compared directly.
        const QPoint anchorTopRight = m_anchor->mapTo(m_window.get(), QPoint(m_anchor->width(), 0));
        const QPoint childTopRight = child->mapTo(m_window.get(), QPoint(child->width(), 0));
        QCOMPARE(childTopRight, anchorTopRight + QPoint(42, 0));
        QCOMPARE(m_anchor->followers(), QStringList { QStringLiteral("anchoredShopCartModalTag") });
    }

    void clickOutsideClosesAndFreesTheTag()
    {
        int removed = 0;
        showModal(panel(&removed));
        QTRY_VERIFY(shownModal(QStringLiteral("anchoredShopCartModalTag")));
        ModalEntry* entry = shownModal(QStringLiteral("anchoredShopCartModalTag"));

        // A click on the panel itself keeps it open.
        QTest::mouseClick(entry, Qt::LeftButton, {}, entry->child()->geometry().center());
        QVERIFY(shownModal(QStringLiteral("anchoredShopCartModalTag")));

        // A point at the lower left, well away from the 200 x 150 panel at the top right.
        QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(10, 580));
        // The tag has to be free as soon as the click returns, while the removal callback may
        // follow later and is waited for.
        QVERIFY(!shownModal(QStringLiteral("anchoredShopCartModalTag")));
        QTRY_COMPARE(removed, 1);
        QVERIFY(m_anchor->followers().isEmpty());

        // The same tag can be used again. This modal stays open to the end, hence no counter.
        showModal(panel());
        QTRY_VERIFY(shownModal(QStringLiteral("anchoredShopCartModalTag")));
    }

    // The barrier takes every click outside the panel, so the keys stay in it too: Tab and Shift+Tab run round its
    // controls and never reach the window behind it.
    void tabStaysInThePanel_data()
    {
        // The test runs once for each row, with init() and cleanup() around each run.
        QTest::addColumn<bool>("backwards");
        QTest::newRow("Tab") << false;
        QTest::newRow("Shift+Tab") << true;
    }
    void tabStaysInThePanel()
    {
        QFETCH(bool, backwards);
        auto* child = new QWidget;
        auto* column = new QVBoxLayout(child);
        auto* first = new QPushButton(QStringLiteral("first"));
        auto* hidden = new QPushButton(QStringLiteral("hidden"));
        auto* disabled = new QPushButton(QStringLiteral("disabled"));
        auto* last = new QPushButton(QStringLiteral("last"));
        // Hidden explicitly, so it stays hidden when its parent is shown. Together with the
        // disabled button it sits between the two that can take focus, and Tab has to skip both.
        hidden->hide();
        disabled->setEnabled(false);
        for (QWidget* button : { first, hidden, disabled, last })
            column->addWidget(button);
        // A control that could take focus in the window, there to catch Tab if it escapes from the
        // panel.
        auto* behind = new QPushButton(QStringLiteral("behind"));
        m_window->layout()->addWidget(behind);
        showModal(new ModalEntry({ .context = m_button,
            .tag = QStringLiteral("anchoredShopCartModalTag"),
            .anchorTag = QStringLiteral("shopcartbuttonTag"),
            .child = child }));
        QTRY_VERIFY(shownModal(QStringLiteral("anchoredShopCartModalTag")));
        ModalEntry* entry = shownModal(QStringLiteral("anchoredShopCartModalTag"));
        // The entry itself holds the focus at first, so the first Tab goes into the panel from
        // there. The loop needs a focused widget to send its keys to.
        QTRY_VERIFY(entry->hasFocus());

        const Qt::KeyboardModifiers modifiers = backwards ? Qt::ShiftModifier : Qt::NoModifier;
        QList<QWidget*> reached;
        // Four steps make two rounds of the two usable buttons, so the wrap at the end is covered
        // as well as the way in.
        for (int i = 0; i < 4; ++i) {
            // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are sent. The
            // target is read anew each time because the focus has moved.
            QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            reached.append(QApplication::focusWidget());
        }
        const QList<QWidget*> expected
            = backwards ? QList<QWidget*> { last, first, last, first } : QList<QWidget*> { first, last, first, last };
        QCOMPARE(reached, expected);

        // Sent to the focused button and not to the entry, so Escape has to work from inside the
        // panel.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!shownModal(QStringLiteral("anchoredShopCartModalTag")));
    }

    void secondModalUnderTheSameTagIsRefused()
    {
        showModal(panel());
        QTRY_VERIFY(shownModal(QStringLiteral("anchoredShopCartModalTag")));
        ModalEntry* first = shownModal(QStringLiteral("anchoredShopCartModalTag"));

        // Has to be set up before the message is logged. The text must match exactly, and the test
        // fails if the message does not come.
        QTest::ignoreMessage(QtCriticalMsg,
            QStringLiteral("There are multiple modal entries that share the same tag\n"
                           "Each ModalEntry must have a unique non-null tag.\n"
                           "In this case, multiple modal entries had the following tag: anchoredShopCartModalTag")
                .toUtf8()
                .constData());
        // QPointer turns null when the object is deleted, which shows that a refused entry is
        // disposed of without the caller doing it.
        QPointer<ModalEntry> second = panel();
        showModal(second);
        QTRY_VERIFY(!second);
        QCOMPARE(shownModal(QStringLiteral("anchoredShopCartModalTag")), first);
        QVERIFY(first->isVisible());
    }

    void modalWithoutItsAnchorIsRefused()
    {
        QTest::ignoreMessage(QtCriticalMsg,
            "Unable to find ModalAnchor with given anchorTag\n"
            "ModalAnchor must be visible before showing ModalEntry.\n"
            "Make sure that ModalAnchor is visible and ModalEntry is using correct anchorTag. Given anchorTag was: "
            "nope");
        // A tag of its own, so that the missing anchor is the sole reason for the refusal.
        QPointer<ModalEntry> entry = panel(nullptr, QStringLiteral("other"), QStringLiteral("nope"));
        showModal(entry);
        QTRY_VERIFY(!entry);
        QVERIFY(!shownModal(QStringLiteral("other")));
    }

    void secondAnchorUnderTheSameTagThrows()
    {
        try {
            ModalAnchor twin(QStringLiteral("shopcartbuttonTag"), nullptr);
            QFAIL("a second anchor under a tag in use was accepted");
        } catch (const ModalError& error) {
            QCOMPARE(error.summary(), QStringLiteral("There are multiple modal anchors that share the same tag"));
            QVERIFY(error.description().endsWith(u"following tag: shopcartbuttonTag"));
        }
        // The failed constructor must leave the first registration as it was.
        QCOMPARE(ModalAnchor::find(QStringLiteral("shopcartbuttonTag")), m_anchor);
    }

    void removingTheAnchorRemovesItsModals()
    {
        showModal(panel());
        QTRY_VERIFY(shownModal(QStringLiteral("anchoredShopCartModalTag")));
        // Deleted directly, so the modal has to be gone by the next line, with no event loop in
        // between.
        delete m_anchor;
        QVERIFY(!shownModal(QStringLiteral("anchoredShopCartModalTag")));
        QVERIFY(!ModalAnchor::find(QStringLiteral("shopcartbuttonTag")));
    }

    // A panel is made before it has a parent, at a window's default size, and given only its width, as the cart's
    // popup is; it shows as high as its rows ask for.
    void panelWithALayoutTakesTheSizeItAsksFor()
    {
        auto* child = new QWidget;
        // Only the width is fixed; a height left over from the default size would fail the
        // comparison with the layout's size hint.
        child->setFixedWidth(120);
        auto* layout = new QVBoxLayout(child);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QPushButton(QStringLiteral("Row")));
        showModal(new ModalEntry({ .context = m_button,
            .tag = QStringLiteral("anchoredShopCartModalTag"),
            .anchorTag = QStringLiteral("shopcartbuttonTag"),
            .child = child }));
        QTRY_VERIFY(shownModal(QStringLiteral("anchoredShopCartModalTag")));
        QCOMPARE(child->size(), QSize(120, child->sizeHint().height()));
    }

    // A bar being rebuilt: the old anchor is taken away and deleted later, its successor is made at once.
    void releasedAnchorHandsItsTagOn()
    {
        showModal(panel());
        QTRY_VERIFY(shownModal(QStringLiteral("anchoredShopCartModalTag")));
        m_anchor->hide();
        // Frees the tag while the old anchor still exists; without this, making the successor
        // would throw for a tag in use.
        releaseModalAnchors(m_window.get());
        QVERIFY(!m_anchor->isRegistered());
        QVERIFY(!shownModal(QStringLiteral("anchoredShopCartModalTag")));

        auto* successor = new ModalAnchor(QStringLiteral("shopcartbuttonTag"), new QPushButton(QStringLiteral("Cart")));
        m_window->layout()->addWidget(successor);
        successor->show();
        showModal(panel());
        QTRY_VERIFY(shownModal(QStringLiteral("anchoredShopCartModalTag")));
        QCOMPARE(successor->followers(), QStringList { QStringLiteral("anchoredShopCartModalTag") });

        // The old anchor going, and its old modal going, leave the successor's registration and modal alone.
        m_anchor->deleteLater();
        // Runs the pending deletions now, so that the checks below see the state after the old
        // anchor is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(ModalAnchor::find(QStringLiteral("shopcartbuttonTag")), successor);
        QVERIFY(shownModal(QStringLiteral("anchoredShopCartModalTag")));
        QCOMPARE(successor->followers(), QStringList { QStringLiteral("anchoredShopCartModalTag") });
        delete successor;
        QVERIFY(!shownModal(QStringLiteral("anchoredShopCartModalTag")));
    }
};

// Creates the QApplication that widgets need, then runs the private slots. The .moc include is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ModalsTest)
#include "tst_modals.moc"
