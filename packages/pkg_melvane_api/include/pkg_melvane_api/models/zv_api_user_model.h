/*
 * Holds the identity of the logged-in user in memory and answers questions derived from it, such
 * as whether one customer is being viewed as another. Writers go through the public setters, and
 * observers listen to one argument-less signal and read the getters again. The yes/no queries
 * written out here are computed from the stored fields at each call, so they have no state of
 * their own to keep in step. A subclass can hook in through the virtual members, among them the
 * one that supplies display names for groups.
 */
#pragma once

#include <QObject>
#include <QSet>
#include <QString>

// Who is logged in: session, user, current and real customer, user groups. Every setter notifies once.
class ZVApiUserModel : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* rootCustomerName = "Morvelt";

    explicit ZVApiUserModel(QObject* parent = nullptr);

    [[nodiscard]] QString userId() const { return m_userId; }
    [[nodiscard]] QString userName() const { return m_userName; }
    [[nodiscard]] QString customerId() const { return m_customerId; }
    [[nodiscard]] QString customerName() const { return m_customerName; }
    [[nodiscard]] QString realCustomerId() const { return m_realCustomerId; }
    [[nodiscard]] QString realCustomerName() const { return m_realCustomerName; }
    [[nodiscard]] QString sessionId() const { return m_sessionId; }
    [[nodiscard]] int version() const { return m_version; }
    // The set is returned by value, so changing the result leaves the model as it was; a change
    // has to go back through the setter.
    [[nodiscard]] QSet<QString> userGroups() const { return m_userGroups; }
    [[nodiscard]] QSet<QString> customerUserGroups() const { return m_customerUserGroups; }
    [[nodiscard]] QSet<QString> effectiveUserGroups() const { return m_effectiveUserGroups; }
    [[nodiscard]] QSet<QString> debugUserGroups() const { return m_debugUserGroups; }
    [[nodiscard]] QSet<QString> prettyUserGroups() const { return m_prettyUserGroups; }

    void setUserId(const QString& value);
    void setUserName(const QString& value);
    void setCustomerId(const QString& value);
    virtual void setCustomerName(const QString& value);
    void setRealCustomerId(const QString& value);
    void setRealCustomerName(const QString& value);
    void setSessionId(const QString& value);
    void setVersion(int value);
    void setUserGroups(const QSet<QString>& value);
    void setCustomerUserGroups(const QSet<QString>& value);
    void setEffectiveUserGroups(const QSet<QString>& value);
    void setDebugUserGroups(const QSet<QString>& value);

    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] bool isNotEmpty() const { return !isEmpty(); }
    [[nodiscard]] bool isRootUser() const;
    [[nodiscard]] bool isOnRootScaffold() const;
    [[nodiscard]] bool isNotOnRootScaffold() const { return !isOnRootScaffold(); }
    // Compares ids, not names: current "12" with real "7" gives true, and two empty ids give
    // false. While a login fills the two ids one after the other, a slot called in between can
    // briefly see true.
    [[nodiscard]] bool isImpersonating() const { return m_customerId != m_realCustomerId; }
    [[nodiscard]] bool isNotImpersonating() const { return !isImpersonating(); }
    // A single debug group is enough to make this false for a root user.
    [[nodiscard]] bool isRootUserWithoutDebugGroups() const { return isRootUser() && m_debugUserGroups.isEmpty(); }

    // Logs out on the client; the session identifier stays until the next login overwrites it.
    virtual void clear();
    // Without session identifier and without the customer's and the debug user groups.
    [[nodiscard]] QString toString() const;

Q_SIGNALS:
    void changed();

protected:
    // Recomputes the display names of the effective user groups; the application's model fills it.
    virtual void updatePrettyUserGroups() { }
    // Emits nothing itself, so an override of updatePrettyUserGroups() can store its result here
    // without setting off another round of notifications.
    void setPrettyUserGroups(const QSet<QString>& value) { m_prettyUserGroups = value; }

private:
    void setText(QString& field, const QString& value);
    void setGroups(QSet<QString>& field, const QSet<QString>& value);

    QString m_userId;
    QString m_userName;
    QString m_customerId;
    QString m_customerName;
    QString m_realCustomerId;
    QString m_realCustomerName;
    QString m_sessionId;
    int m_version = 0;
    QSet<QString> m_userGroups;
    QSet<QString> m_customerUserGroups;
    QSet<QString> m_effectiveUserGroups;
    QSet<QString> m_debugUserGroups;
    QSet<QString> m_prettyUserGroups;
};
