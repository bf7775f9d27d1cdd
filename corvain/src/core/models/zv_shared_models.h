#pragma once

#include "pkg_core/vo/json_value.h"
#include "pkg_state_management/zv_change_notifier.h"

#include <QString>

// A record identifier shared with a subtree; read only once made.
class ZVRecordIdModel : public ZVChangeNotifier
{
    Q_OBJECT

public:
    explicit ZVRecordIdModel(QString recordId = {}, QObject* parent = nullptr)
        : ZVChangeNotifier(parent)
        , m_recordId(std::move(recordId))
    { }
    [[nodiscard]] static ZVRecordIdModel* fromRecordId(const QString& id, QObject* parent = nullptr)
    {
        return new ZVRecordIdModel(id, parent);
    }
    [[nodiscard]] const QString& recordId() const { return m_recordId; }

private:
    QString m_recordId;
};

// One value of any kind; listeners hear of a change only when the new value differs.
class ZVValueModel : public ZVChangeNotifier
{
    Q_OBJECT

public:
    explicit ZVValueModel(JsonValue value = {}, QObject* parent = nullptr)
        : ZVChangeNotifier(parent)
        , m_value(std::move(value))
    { }
    [[nodiscard]] const JsonValue& value() const { return m_value; }
    void setValue(const JsonValue& value)
    {
        if (value == m_value)
            return;
        m_value = value;
        notifyListeners();
    }

private:
    JsonValue m_value;
};

// A flag shared with a subtree; listeners hear only of real changes.
class ZVFlagModel : public ZVChangeNotifier
{
    Q_OBJECT

public:
    explicit ZVFlagModel(bool flag, QObject* parent = nullptr)
        : ZVChangeNotifier(parent)
        , m_flag(flag)
    { }

protected:
    [[nodiscard]] bool flag() const { return m_flag; }
    void setFlag(bool flag)
    {
        if (flag == m_flag)
            return;
        m_flag = flag;
        notifyListeners();
    }

private:
    bool m_flag;
};

// Whether a password is available for the record being edited.
class ZVHasPasswordModel : public ZVFlagModel
{
    Q_OBJECT

public:
    explicit ZVHasPasswordModel(bool available, QObject* parent = nullptr)
        : ZVFlagModel(available, parent)
    { }
    [[nodiscard]] bool available() const { return flag(); }
    void setAvailable(bool available) { setFlag(available); }
};

// Whether the maker's scaffold shows its heading with the customer name.
class ZVDisplayTitleModel : public ZVFlagModel
{
    Q_OBJECT

public:
    explicit ZVDisplayTitleModel(QObject* parent = nullptr)
        : ZVFlagModel(false, parent)
    { }
    [[nodiscard]] bool displayTitle() const { return flag(); }
    void setDisplayTitle(bool displayTitle) { setFlag(displayTitle); }
};

// Notified by screens when the user groups chosen in a record editor changed.
class ZVUserGroupsChangedModel : public ZVChangeNotifier
{
    Q_OBJECT

public:
    using ZVChangeNotifier::ZVChangeNotifier;
};

// Notified by screens when the metadata definitions attached to the edited record changed.
class ZVMetadataDefinitionsChangedModel : public ZVChangeNotifier
{
    Q_OBJECT

public:
    using ZVChangeNotifier::ZVChangeNotifier;
};

// A status text; writers set it and notify.
class ZVStatusMessageModel : public ZVChangeNotifier
{
    Q_OBJECT

public:
    using ZVChangeNotifier::ZVChangeNotifier;
    QString message;
};

// Widths of the value and label columns of metadata forms, in logical pixels.
class ZVFormFieldInfoModel
{
public:
    ZVFormFieldInfoModel(double dataWidth, double labelWidth)
        : dataWidth(dataWidth)
        , labelWidth(labelWidth)
    { }
    double dataWidth;
    double labelWidth;
};
