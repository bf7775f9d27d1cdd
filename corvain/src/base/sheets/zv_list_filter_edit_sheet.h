#pragma once

#include "base/sheets/zv_list_filter_edit_sheet_state.h"
#include "core/mixins/zv_cookie_settings_mixin.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>

class ZVDialog;
class ZVLabelledButton;
class ZVListFilterList;
class ZVModalRoute;

// The bottom sheet in which a user edits the condition rows of one record list. Every change reaches the host 300 ms
// later through onListFilter; Apply keeps the rows as a per-user setting, Undo and Cancel bring back the kept rows,
// and filter sets are saved and loaded by name. The sheet takes no input while the kept rows load.
class ZVListFilterEditSheet : public QWidget, public ZVCookieSettingsMixin
{
    Q_OBJECT

public:
    using Rows = ZVListFilterEditSheetState::Rows;
    using RecordFilter = ZVListFilteringMixin::RecordFilter;

    struct Parameters
    {
        // The host's own settings name.
        QString cookieSettingsName;
        // Receives ZVListFilterEditSheetState::doApplyFilter; the host then takes filters() as its rows.
        std::function<void(const RecordFilter&)> onListFilter {};
        std::function<void()> onClose {};
        std::function<void()> onSaved {};
        std::function<void()> onUndone {};
    };

    static constexpr int reapplyDelayMs = 300;

    explicit ZVListFilterEditSheet(Parameters parameters, QWidget* parent = nullptr);
    ~ZVListFilterEditSheet() override;

    // Shows the sheet at the bottom of the window of context, modally; a tap beside it does not close it. The
    // route goes with the sheet.
    static ZVListFilterEditSheet* open(QWidget* context, Parameters parameters);

    // The rows last applied in the sheet of that host, as a host reads them when it comes up; an empty list when
    // none are kept or they cannot be read.
    [[nodiscard]] static QFuture<Rows> storedFilters(const QString& cookieSettingsName, QObject* context);

    [[nodiscard]] const Rows& filters() const { return m_filters; }
    // The sheet's setting name: "zv-list-filter-" + host settings name + "-" + customer name.
    [[nodiscard]] const QString& settingsName() const { return m_cookieSettingsName; }
    [[nodiscard]] bool isBusy() const;

    void _ON_CookieSettings();
    void _ON_AddClick();
    void _ON_ResetClick();
    void _ON_UndoClick();
    void _ON_CancelClick();
    void _ON_ApplyClick();
    void _ON_SaveClick();
    void _ON_LoadClick();
    void _ON_FiltersChanged(const Rows& rows);
    void _ON_FilterRemoved(Rows& rows);

    // The sheet's size; the row list fills what header and footer leave.
    void setSheetSize(const QSize& size);

    [[nodiscard]] ZVListFilterList* list() const { return m_list; }
    [[nodiscard]] ZVDialog* frame() const { return m_frame; }
    // By object name: "load", "save", "add", "cancel", "clear", "undo", "apply".
    [[nodiscard]] QWidget* button(const QString& name) const;

protected:
    [[nodiscard]] QString cookieSettingsName() const override { return m_cookieSettingsName; }

private:
    void reapply();
    void redraw();
    void setLoading(bool loading);
    // Loads the kept rows again; then runs after.
    void reload(std::function<void()> after);
    void restoreApplied(const std::function<void()>& then);

    Parameters m_parameters;
    QString m_cookieSettingsName;
    QString m_debounceKey;
    Rows m_filters;
    bool m_loading = false;
    ZVDialog* m_frame = nullptr;
    ZVListFilterList* m_list = nullptr;
    QWidget* m_buttons = nullptr;
};
