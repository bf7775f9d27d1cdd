#pragma once

#include "base/slideouts/zv_administration_record_editor_slideout.h"
#include "core/vo/database_object.h"

#include <QObject>
#include <QStringList>

#include <exception>

// The chain that gives a new customer its working set: the default metadata definitions, then the default user
// groups, then the customer record's own list of definitions with the values the form held at Save. It runs to its
// end whether or not the editor that started it is still open, and deletes itself once it ends.
class ZVCustomerDefaultsRun : public QObject
{
    Q_OBJECT

public:
    struct Start
    {
        QString customerId;
        // The form's values of the Save press, written into the customer last.
        DatabaseObject formValues;
        ZVAdministrationPersister persister;
        // Defaults already on the server from an earlier run, by name; they are not sent again.
        QStringList createdDefinitions;
        QStringList createdGroups;
    };

    explicit ZVCustomerDefaultsRun(Start start);

    void run();

    [[nodiscard]] const QStringList& createdDefinitions() const { return m_createdDefinitions; }
    [[nodiscard]] const QStringList& createdGroups() const { return m_createdGroups; }

Q_SIGNALS:
    // Every default exists and the customer lists its fields; exactly one of the two ends a run.
    void finished();
    // A step failed; what was created so far stays, and a new run with createdDefinitions() and createdGroups()
    // finishes the rest. Reported by the run itself when nobody listens.
    void failed(const std::exception_ptr& error);

private:
    void createDefinitions();
    void createGroups();
    void completeCustomer();
    void end(const std::exception_ptr& error);

    Start m_start;
    QStringList m_createdDefinitions;
    QStringList m_createdGroups;
};
