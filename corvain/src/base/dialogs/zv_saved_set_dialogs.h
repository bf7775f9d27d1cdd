#pragma once

#include "core/mixins/zv_cookie_settings_mixin.h"
#include "core/vo/database_object.h"
#include "core/vo/list_filter_object.h"

#include <pkg_melvane_api/io/local_api_events.h>

#include <QFuture>
#include <QList>
#include <QLoggingCategory>
#include <QPromise>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVSavedSetDialog)

class QLabel;
class ZVDialog;
class ZVLabelledButton;
class ZVListbox;
class ZVOneShotTimer;
class ZVTextInput;

// The dialogs that keep named sets per record list, as one per-user setting {"definitions": [entries]}: a load
// dialog answers the content of the chosen set, a save dialog stores the given content under a name and answers it.
// Cancel and logout answer an empty list. A save never stores before the stored sets were read, and not at all
// after a read that failed, so that one save cannot replace every stored set.
class ZVSavedSetDialog : public QWidget, public ZVCookieSettingsMixin
{
    Q_OBJECT

public:
    // The stored content of a set: row objects or field names.
    using Content = QList<JsonValue>;

    enum class Mode
    {
        load,
        save
    };

    struct Kind
    {
        QString settingPrefix;
        // "filters" or "names".
        QString contentKey;
        const char* titleEn;
        const char* titleNl;
        const char* mainTooltipEn;
        const char* mainTooltipNl;
        // Entries show the labels of their field names as tooltip.
        bool namesTooltip;
    };

    static constexpr int width = 400;
    static constexpr int height = 420;
    static constexpr int closeDelayMs = 500;

    ~ZVSavedSetDialog() override;

    [[nodiscard]] QFuture<Content> result() const { return m_result->future(); }
    [[nodiscard]] const QList<DatabaseObject>& entries() const { return m_entries; }
    [[nodiscard]] const std::optional<QString>& chosenName() const { return m_chosenName; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool isClosed() const { return m_closed; }
    // Why Save is refused, or empty.
    [[nodiscard]] QString refusal() const;

    [[nodiscard]] ZVDialog* frame() const { return m_frame; }
    [[nodiscard]] ZVListbox* listbox() const { return m_listbox; }
    [[nodiscard]] ZVTextInput* nameInput() const { return m_nameInput; }
    [[nodiscard]] ZVLabelledButton* mainButton() const { return m_main; }
    [[nodiscard]] ZVLabelledButton* cancelButton() const { return m_cancel; }

    // Closes with an empty list.
    void cancel();
    // Closes with the answer of the main button.
    void close();

    void _ON_ItemClick(const DatabaseObject& entry);
    void _ON_TextChange(const QString& text);
    void _ON_ApplyClick();
    void _ON_SaveClick();
    void _ON_CancelClick();
    void _EB_UserLoggedOut(const UserLoggedOutEvent& event);

signals:
    void closed();

protected:
    ZVSavedSetDialog(const Kind& kind, Mode mode, const QString& cookieSettingsName, Content given, QWidget* parent);
    [[nodiscard]] QString cookieSettingsName() const override { return m_cookieSettingsName; }
    // Shows the dialog over the window of context, modally; the route goes when the dialog closes.
    static void present(QWidget* context, ZVSavedSetDialog* dialog);

private:
    // The stored sets asked for anew; the list and Save wait for them.
    void readSavedSets();
    void _ON_CookieSettings();
    void save();
    void finish(const Content& answer);
    void redraw();
    [[nodiscard]] QString text(const char* english, const char* dutch) const;
    [[nodiscard]] QString tooltipOf(const DatabaseObject& entry) const;

    Kind m_kind;
    Mode m_mode;
    QString m_cookieSettingsName;
    Content m_given;
    QList<DatabaseObject> m_entries;
    bool m_busy = false;
    bool m_closed = false;
    bool m_saveRequested = false;
    std::optional<QString> m_chosenName;
    Content m_chosenContent;
    std::optional<DatabaseObject> m_chosenEntry;
    std::shared_ptr<QPromise<Content>> m_result;
    std::unique_ptr<ZVOneShotTimer> m_delay;
    ZVDialog* m_frame = nullptr;
    ZVListbox* m_listbox = nullptr;
    ZVTextInput* m_nameInput = nullptr;
    QLabel* m_message = nullptr;
    ZVLabelledButton* m_main = nullptr;
    ZVLabelledButton* m_cancel = nullptr;
};

// Saves the rows of a list filter as a named filter set.
class ZVListFilterEditSaveDialog : public ZVSavedSetDialog
{
    Q_OBJECT

public:
    // cookieSettingsName: the edit sheet's own settings name.
    ZVListFilterEditSaveDialog(
        const QString& cookieSettingsName, const QList<ListFilterObject>& filters, QWidget* parent = nullptr);
    // The given rows when saved, an empty list when cancelled.
    static QFuture<QList<ListFilterObject>> open(
        QWidget* context, const QString& cookieSettingsName, const QList<ListFilterObject>& filters);
};

// Chooses a saved filter set.
class ZVListFilterEditLoadDialog : public ZVSavedSetDialog
{
    Q_OBJECT

public:
    explicit ZVListFilterEditLoadDialog(const QString& cookieSettingsName, QWidget* parent = nullptr);
    // The rows of the chosen set, an empty list when cancelled.
    static QFuture<QList<ListFilterObject>> open(QWidget* context, const QString& cookieSettingsName);
};

// Saves the field names of a list as a named field set.
class ZVFieldSelectSaveDialog : public ZVSavedSetDialog
{
    Q_OBJECT

public:
    ZVFieldSelectSaveDialog(const QString& cookieSettingsName, const QStringList& names, QWidget* parent = nullptr);
    static QFuture<QStringList> open(QWidget* context, const QString& cookieSettingsName, const QStringList& names);
};

// Chooses a saved field set.
class ZVFieldSelectLoadDialog : public ZVSavedSetDialog
{
    Q_OBJECT

public:
    explicit ZVFieldSelectLoadDialog(const QString& cookieSettingsName, QWidget* parent = nullptr);
    static QFuture<QStringList> open(QWidget* context, const QString& cookieSettingsName);
};

// The content of a set as rows, and rows as content.
[[nodiscard]] QList<ListFilterObject> rowsOfContent(const ZVSavedSetDialog::Content& content);
[[nodiscard]] ZVSavedSetDialog::Content contentOfRows(const QList<ListFilterObject>& rows);
[[nodiscard]] QStringList namesOfContent(const ZVSavedSetDialog::Content& content);
[[nodiscard]] ZVSavedSetDialog::Content contentOfNames(const QStringList& names);
