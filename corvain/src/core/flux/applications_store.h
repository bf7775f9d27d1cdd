#pragma once

#include "pkg_vantle_flux/zv_action.h"
#include "pkg_vantle_flux/zv_store.h"

#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcApplicationsStore)

// One open application as the store knows it: its component identifier and the tab that shows it.
struct ZVOpenApplication
{
    QString id;
    QPointer<QObject> application;
};

class ApplicationsActions
{
public:
    ZVAction<ZVOpenApplication> add;
    ZVAction<QString> remove;
    ZVAction<QString> activate;
    ZVAction<int> activateIndex;
    ZVAction<> clear;
};

// The applications that are open as tabs, in tab order, and the active one. Only the tab container changes it;
// every trigger reaches the watchers at once (no throttle).
class ApplicationsStore : public ZVStore
{
    Q_OBJECT

public:
    explicit ApplicationsStore(QObject* parent = nullptr);

    ApplicationsActions actions;

    [[nodiscard]] const QList<ZVOpenApplication>& applications() const { return m_applications; }
    [[nodiscard]] std::optional<QString> activeApplicationId() const { return m_activeApplicationId; }

    // The open application with the identifier, else the active one; absent when neither exists.
    [[nodiscard]] std::optional<ZVOpenApplication> findById(const QString& id) const;
    [[nodiscard]] int indexOf(const QString& id) const;
    [[nodiscard]] int activeIndex() const;
    void dumpStatistics() const;

private:
    void _doAdd(const ZVOpenApplication& application);
    QFuture<void> _doRemove(const QString& id);
    void _doActivate(const QString& id);
    void _doActivateIndex(int index);
    QFuture<void> _doClear();

    [[nodiscard]] int positionOf(const QString& id) const;

    QList<ZVOpenApplication> m_applications;
    std::optional<QString> m_activeApplicationId;
};
