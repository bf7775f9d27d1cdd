#pragma once

#include "core/mixins/zv_list_filtering_mixin.h"
#include "core/vo/database_object.h"

#include <pkg_melvane_api/io/local_api_events.h>

#include <QLoggingCategory>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcZVFieldSelectDialog)

class QVBoxLayout;
class ZVDialog;
class ZVListFilterSimple;
#include "widgets/zv_picklist.h"

// Chooses which metadata fields a record list shows as columns, and in which order, at most 15. The host's fields
// follow every change at once through onChanged and onReordered; Cancel and logout hand back the fields of the
// opening. Field sets are saved and loaded by name; a loaded set is applied at once.
class ZVFieldSelectDialog : public QWidget
{
    Q_OBJECT

public:
    struct Parameters
    {
        // The host's settings name; names its field-set setting.
        QString cookieSettingsName;
        QString className;
        QStringList excludedFields {};
        QStringList fields {};
        int maxFields = 15;
        // _labelProvider when empty.
        std::function<QString(const DatabaseObject&)> labelProvider {};
        std::function<void()> onApply {};
        std::function<void()> onCancel {};
        std::function<void(const QStringList&)> onChanged {};
        std::function<void(const QStringList&)> onReordered {};
    };

    static constexpr int width = 800;
    static constexpr int height = 600;

    explicit ZVFieldSelectDialog(Parameters parameters, QWidget* parent = nullptr);
    ~ZVFieldSelectDialog() override;

    // Shows the dialog over the window of context, modally; a tap outside does not close it. The host closes it
    // with close() from its onApply and onCancel.
    static ZVFieldSelectDialog* open(QWidget* context, Parameters parameters);

    // The provider registry's label of a definition.
    static QString _labelProvider(const DatabaseObject& definition);
    // By "name" ("--" without one), code unit by code unit.
    static QList<DatabaseObject> _sortProvider(const QList<DatabaseObject>& definitions);

    [[nodiscard]] const QStringList& fields() const { return m_fields; }
    [[nodiscard]] QList<DatabaseObject> offeredDefinitions() const;
    [[nodiscard]] QList<DatabaseObject> chosenDefinitions() const;

    // Closes the dialog answering true.
    void close();

    void _ON_ListFilterSimple(const ZVListFilteringMixin::RecordFilter& filter);
    void _ON_ApplyClick();
    void _ON_CancelClick();
    void _ON_SaveClick();
    void _ON_LoadClick();
    void _EB_UserLoggedOut(const UserLoggedOutEvent& event);

    [[nodiscard]] ZVPicklist* picklist() const { return m_picklist; }
    [[nodiscard]] ZVListFilterSimple* search() const { return m_search; }
    [[nodiscard]] ZVDialog* frame() const { return m_frame; }
    // By object name: "load", "save", "cancel", "apply".
    [[nodiscard]] QWidget* button(const QString& name) const;

signals:
    void closed(bool answer);

private:
    void redraw();
    void takeChosen();
    [[nodiscard]] bool passes(const DatabaseObject& definition) const;

    Parameters m_parameters;
    QStringList m_fields;
    QStringList m_originalFields;
    ZVListFilteringMixin::RecordFilter m_filter;
    ZVDialog* m_frame = nullptr;
    ZVListFilterSimple* m_search = nullptr;
    QVBoxLayout* m_body = nullptr;
    QPointer<ZVPicklist> m_picklist;
    bool m_closed = false;
};
