#pragma once

#include "pkg_vantle_flux/zv_store_watcher.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class DataPagingStore;
class ZVFlatButton;
class ZVIconButton;

// The pager bar above a paged record list: first, previous, a button per page of the store's page window (the
// current one disabled, which marks it), next and last. It keeps no paging state: every click is an action on the
// store, and the bar is drawn again when the store changes.
class ZVDataPager : public QWidget, public ZVStoreWatcherMixin
{
    Q_OBJECT

public:
    explicit ZVDataPager(DataPagingStore* datastore, QWidget* parent = nullptr);
    ~ZVDataPager() override;

    [[nodiscard]] ZVIconButton* firstButton() const { return m_first; }
    [[nodiscard]] ZVIconButton* previousButton() const { return m_previous; }
    [[nodiscard]] ZVIconButton* nextButton() const { return m_next; }
    [[nodiscard]] ZVIconButton* lastButton() const { return m_last; }
    [[nodiscard]] const QList<ZVFlatButton*>& pageButtons() const { return m_pages; }

    void _ON_FirstClick();
    void _ON_PreviousClick();
    void _ON_NextClick();
    void _ON_LastClick();
    void _ON_PageButtonClick(qint64 index);

protected:
    void rebuild() override;

private:
    void keepKeys(const QString& button);

    QPointer<DataPagingStore> m_datastore;
    QWidget* m_bar = nullptr;
    ZVIconButton* m_first = nullptr;
    ZVIconButton* m_previous = nullptr;
    ZVIconButton* m_next = nullptr;
    ZVIconButton* m_last = nullptr;
    QList<ZVFlatButton*> m_pages;
};
