#pragma once

#include "core/vo/database_object.h"
#include "widgets/zv_picklist.h"

#include <QDialog>
#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <functional>

class ZVCloseButton;
class ZVDialog;

// The frame shared by the dialogs that choose records with a picklist: a 640 x 480 dialog with a title, the
// picklist (sortable, no limit, rows named by "name") and Close. Every add or remove is handed to the subclass at
// once; Close turns the dialog busy and closes it 500 ms later with true, a logout closes it at once with false.
class ZVPicklistDialog : public QDialog
{
    Q_OBJECT

public:
    ~ZVPicklistDialog() override;

    static constexpr int closeDelayMs = 500;

    [[nodiscard]] ZVPicklist* picklist() const { return m_picklist; }
    [[nodiscard]] ZVDialog* frame() const { return m_frame; }
    [[nodiscard]] ZVCloseButton* closeButton() const { return m_close; }
    [[nodiscard]] bool isProcessing() const { return m_processing; }

    void _ON_CloseClick();
    void _EB_UserLoggedOut();

protected:
    ZVPicklistDialog(const QLoggingCategory& logger, std::function<QString()> title, QWidget* parent);
    // Builds the picklist; the subclass calls it from its constructor with the lists it offers and what its header
    // shows after the title.
    void setLists(const QList<DatabaseObject>& available, const QList<DatabaseObject>& chosen,
        const QList<QWidget*>& headerTrailing = {});
    // The records split by a list of keys (by default their ids): the active ones whose key it lacks, and all
    // whose key it holds, in the records' order.
    [[nodiscard]] static std::pair<QList<DatabaseObject>, QList<DatabaseObject>> splitByIds(
        const QList<DatabaseObject>& all, const QStringList& keys,
        const std::function<QString(const DatabaseObject&)>& keyOf = &DatabaseObject::recordId);
    // The records' ids in order, each once.
    [[nodiscard]] static QStringList distinctIds(const QList<DatabaseObject>& records);
    // The keys that name none of the records: kept as they are, since the dialog cannot show them.
    [[nodiscard]] static QStringList unknownKeys(const QList<DatabaseObject>& all, const QStringList& keys,
        const std::function<QString(const DatabaseObject&)>& keyOf = &DatabaseObject::recordId);
    // Writes the current chosen records where the dialog keeps them.
    virtual void applyChoice(const QList<DatabaseObject>& chosen) = 0;

private:
    const QLoggingCategory& m_logger;
    std::function<QString()> m_title;
    ZVDialog* m_frame = nullptr;
    QPointer<ZVPicklist> m_picklist;
    ZVCloseButton* m_close = nullptr;
    bool m_processing = false;
    QTimer m_closeTimer;
};
