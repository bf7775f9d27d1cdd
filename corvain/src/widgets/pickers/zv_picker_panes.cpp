/*
 * Supplies building blocks for picker panes: small widgets, preset list parameters for folders and
 * files, and helpers that act on a list the caller holds. The functions keep no state of their
 * own. showList() and replaceAt() instead update a pointer, and in the first case a key, that the
 * caller passes by reference and has to keep between calls.
 */
#include "widgets/pickers/zv_picker_panes.h"

#include "base/applications/zv_file_system_app.h"
#include "l10n/melvane_text.h"
#include "widgets/data_paging/zv_data_pager.h"
#include "widgets/data_paging/zv_data_pager_limit_select.h"
#include "widgets/zv_view_type_selector.h"

#include "pkg_widgets/animations/zv_circular_progress_indicator.h"
#include "pkg_widgets/scaffold/zv_application_sub_toolbar.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

class FocusStrip : public QWidget
{
public:
    explicit FocusStrip(std::function<void()> onPress)
        : m_onPress(std::move(onPress))
    {
        setFixedHeight(qRound(ZVFileSystemApp::focusStripHeight));
        // Makes Qt paint the palette's Window colour behind the strip, which is the role
        // colorStrip() sets.
        setAutoFillBackground(true);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (m_onPress)
            m_onPress();
        // An accepted press does not travel on to the parent widget.
        event->accept();
    }

private:
    std::function<void()> m_onPress;
};

} // namespace

namespace ZVPickerPanes {

DatabaseObject rootLevel()
{
    return DatabaseObject::forKlass(QStringLiteral("Folder"));
}

QWidget* spinner()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    auto* circle = new ZVCircularProgressIndicator;
    circle->setFixedSize(24, 24);
    layout->addWidget(circle, 0, Qt::AlignCenter);
    return box;
}

QWidget* focusStrip(std::function<void()> onPress)
{
    return new FocusStrip(std::move(onPress));
}

void colorStrip(QWidget* strip, const QColor& color)
{
    if (!strip)
        return;
    // Works on a copy of the palette, so the strip's other colours stay as they are.
    QPalette p = strip->palette();
    p.setColor(QPalette::Window, color);
    strip->setPalette(p);
}

qint64 pageLengthOf(const QString& value)
{
    bool ok = false;
    const qint64 length = value.trimmed().toLongLong(&ok, 10);
    // " 25 " gives 25, while "0", "-5", "abc" and a number too large for 64 bits all give 10.
    return ok && length > 0 ? length : 10;
}

ZVRecordList::Parameters folderListParameters(const DatabaseObject& folder, EntityStore* store, bool showInactive)
{
    ZVRecordList::Parameters p;
    p.parent = folder;
    p.datastore = store;
    p.viewtype = ViewType::table;
    p.countLabel = [](QWidget* context, qint64 n) { return MelvaneText::of(context).folderCount(n); };
    p.fixedFields = { QStringLiteral("name") };
    p.fields = { QStringLiteral("name") };
    p.showInactive = showInactive;
    p.multipleSelect = false;
    p.sortable = false;
    p.sortAscending = true;
    return p;
}

ZVRecordList::Parameters fileListParameters(const DatabaseObject& folder, EntityStore* store, DataPagingStore* paging,
    ViewType viewtype, const QStringList& fields)
{
    ZVRecordList::Parameters p;
    p.parent = folder.isRecord() ? folder : DatabaseObject::forKlass(QStringLiteral("Folder"));
    p.datastore = store;
    p.datapaging = paging;
    p.viewtype = viewtype;
    p.showInactive = false;
    p.multipleSelect = false;
    p.sortable = true;
    p.sortAscending = true;
    p.fixedFields = { QStringLiteral("name") };
    // The name column comes first whatever the caller passes, and later repeats are dropped:
    // fields of size, name, size end up as name, size.
    QStringList shown { QStringLiteral("name") };
    shown += fields;
    shown.removeDuplicates();
    p.fields = shown;
    p.countLabel = [](QWidget* context, qint64 n) { return MelvaneText::of(context).fileCount(n); };
    return p;
}

QWidget* fileToolbar(DataPagingStore* paging, const QString& settingsName, ViewType viewtype,
    std::function<void(const QString&)> onLimit, std::function<void(ViewType)> onView, bool dutch)
{
    QList<QWidget*> items;
    auto* limit = new ZVDataPagerLimitSelect(paging, QStringLiteral("10,15,20,25,50,100,250,500"), settingsName,
        std::move(onLimit),
        [dutch] { return dutch ? QStringLiteral("Aantal items") : QStringLiteral("Number of items"); });
    limit->setObjectName(QStringLiteral("pageLimitSelect"));
    items << limit;
    // The empty expanding widget takes the spare width and pushes the view selector and the pager
    // to the far end.
    auto* space = new QWidget;
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    items << space;
    auto* views = new ZVViewTypeSelector(viewtype, { ViewType::table, ViewType::tile }, std::move(onView));
    views->setObjectName(QStringLiteral("viewTypeSelector"));
    items << views;
    items << new ZVDataPager(paging);
    auto* toolbar = new ZVApplicationSubToolbar(items);
    toolbar->setObjectName(QStringLiteral("fileToolbar"));
    return toolbar;
}

void takeKeys(ZVRecordList* list)
{
    // A list not yet shown would take the keys out of sight: they stay where the user typed.
    if (!list || !list->isVisible())
        return;
    // The grid gets the keys only while it is visible; in the other cases the list itself takes
    // the focus.
    if (ZVRecordGridView* grid = list->gridView(); grid && grid->isVisible())
        grid->takeKeys();
    else
        list->setFocus(Qt::TabFocusReason);
}

void selectAll(ZVRecordList* list, bool checked)
{
    if (!list)
        return;
    if (checked)
        list->doSelectAll();
    else
        list->doSelectNone();
}

void setSearch(ZVRecordList* list, const ZVListFilteringMixin::RecordFilter& filter)
{
    if (!list)
        return;
    // Starts from the list's present parameters, so only the search filter changes. The key of
    // showList() is not involved: when that key changes later, the parameters given there replace
    // these, and must carry the search filter to keep it.
    ZVRecordList::Parameters p = list->parameters();
    p.simpleFilterImpl = filter;
    list->setParameters(p);
    list->doRedraw();
}

// While the key stays the same, p is ignored for a list that exists. Whatever in p should take
// effect on a shown list must therefore be reflected in the key.
void showList(QPointer<ZVRecordList>& list, QString& shownKey, const QString& key, const ZVRecordList::Parameters& p,
    QVBoxLayout* layout, const QString& objectName)
{
    // The pointer is null on the first call and also after the list was destroyed, so a lost list
    // is made anew. The stretch of 1 gives it the height the other widgets leave.
    if (!list) {
        list = new ZVRecordList(p);
        list->setObjectName(objectName);
        layout->addWidget(list, 1);
        shownKey = key;
        return;
    }
    // Selections are the list's own once shown: they change nothing of its configuration.
    if (key == shownKey)
        return;
    shownKey = key;
    list->setParameters(p);
    list->doRedraw();
}

void replaceAt(QVBoxLayout* layout, int index, QPointer<QWidget>& old, QWidget* widget)
{
    // The old widget leaves the layout first, so index counts the remaining items only. It is
    // hidden at once because deleteLater() acts only back in the event loop; that delay also
    // allows a call from one of the old widget's own signals.
    if (old) {
        layout->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    layout->insertWidget(index, widget);
    old = widget;
}

} // namespace ZVPickerPanes
