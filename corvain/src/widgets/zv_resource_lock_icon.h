#pragma once

#include <QWidget>

class ZVIcon;

// A closed or open lock: whether the record is locked (by a user or by an approval of its folder) and by whom.
class ZVResourceLockIcon : public QWidget
{
    Q_OBJECT

public:
    explicit ZVResourceLockIcon(QString recordId, QWidget* parent = nullptr);

    void setRecordId(const QString& recordId);
    [[nodiscard]] const QString& recordId() const { return m_recordId; }
    [[nodiscard]] bool isLocked() const { return m_isLocked; }
    [[nodiscard]] bool isLockedByApproval() const { return m_isLockedByApproval; }
    [[nodiscard]] bool isInactive() const { return m_isInactive; }
    [[nodiscard]] const QString& lockerName() const { return m_lockerName; }
    [[nodiscard]] QString tooltipText() const;
    [[nodiscard]] bool showsClosedLock() const { return m_isLocked || m_isLockedByApproval; }

    void _update();

private:
    void show(bool inactive, bool locked, bool byApproval, const QString& lockerName);

    QString m_recordId;
    bool m_isLocked = false;
    bool m_isLockedByApproval = false;
    bool m_isInactive = false;
    QString m_lockerName;
    quint64 m_request = 0;
    ZVIcon* m_icon;
};
