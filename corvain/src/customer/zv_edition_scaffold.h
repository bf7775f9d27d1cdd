#pragma once

#include "application/zv_application_info.h"
#include "core/vo/database_object.h"

#include <pkg_core_vantle/extensions/focus_return.h>
#include <pkg_core_vantle/utils/event_bus.h>
#include <pkg_rate_limit/zv_next_turn_call.h>
#include <pkg_vantle_flux/zv_action.h>
#include <pkg_widgets/drawer/zv_drawer_menu.h>

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QHBoxLayout;
class QLoggingCategory;
class QVBoxLayout;
class MelvaneProviders;
class ZVAppBarPopup;
class ZVConnectionBanner;
class ZVIconButton;
class ZVUserModel;
struct BasicDataReadyEvent;

// The window frame that every logged-in edition shares: an app bar with the applications button, the edition's
// title and the user actions, the data-driven desktop as body, and the drawer from which the user starts the
// applications that the user's groups and the customer's root folders allow. Editions differ in title, colours,
// providers and a few drawer entries. The frame sets itself up once it has a parent (the providers above it are
// read then) and rebuilds on basic data, on user-model changes and when a governing root folder is stored.
class ZVEditionScaffold : public QWidget
{
    Q_OBJECT

public:
    static constexpr int appBarHeight = 56;
    static constexpr int drawerWidth = 500;
    static constexpr int openDrawerDelayMs = 1000;

    ~ZVEditionScaffold() override;

    // Taken out of the window, to go once the handler that replaced it has returned: it builds nothing more, so
    // its controls leave their places (the cart button's anchor) to the scaffold that follows, and nothing inside it
    // listens on the local event bus any more.
    void retire();

    // The DNA fields not offered for selection: the names longer than three characters that begin with one of
    // the prefixes, then the names of other regions ("_rs_"), in the definitions' order.
    [[nodiscard]] static QStringList dnaExcludedFields(
        const QStringList& names, const QStringList& prefixes, const QString& region);

    // The tooltip of the app-bar controls that need the server while it cannot be reached.
    [[nodiscard]] static QString notConnectedText(bool dutch);
    [[nodiscard]] ZVConnectionBanner* connectionBanner() const { return m_connection; }

    [[nodiscard]] bool _shouldRenderManagement() const;
    [[nodiscard]] bool _shouldRenderCustomerPicker() const;
    [[nodiscard]] bool _shouldRenderUserGroupsPicker() const { return _shouldRenderCustomerPicker(); }
    // The test of the "Metrics" entry; the maker's edition asks its own metrics test instead.
    [[nodiscard]] virtual bool _shouldRenderMetrics() const;
    [[nodiscard]] bool _shouldRenderFileSystem() const;
    [[nodiscard]] bool _shouldRenderBeeldbank() const;
    [[nodiscard]] bool _shouldRenderShopDnaReadWrite() const;
    [[nodiscard]] bool _shouldRenderShopDnaReadOnly() const;
    [[nodiscard]] bool _shouldRenderShopCart() const;
    [[nodiscard]] bool _shouldRenderTestApplication() const;
    [[nodiscard]] bool _shouldRenderMenuIconEnabled() const;

    [[nodiscard]] bool isDrawerOpen() const { return m_drawer != nullptr; }
    void openDrawer();
    void closeDrawer();
    // The menu while the drawer is open, else null.
    [[nodiscard]] ZVDrawerMenu* drawerMenu() const;
    [[nodiscard]] QWidget* appBar() const { return m_appBar; }
    [[nodiscard]] ZVIconButton* menuButton() const { return m_menuButton; }
    // The desktop while the event bus is open, else the waiting animation.
    [[nodiscard]] QWidget* bodyContent() const { return m_bodyContent; }
    // The tags of the app-bar actions shown, in order.
    [[nodiscard]] QStringList actionTags() const { return m_actionTags; }

    // Starts the application the info describes under a fresh identifier; closes an open drawer first.
    void _ON_StartApplication(const std::optional<ZVApplicationInfo>& info);
    void _ON_RootFolderChanged(const DatabaseObject& record);
    void _EB_BasicDataReady(const BasicDataReadyEvent& event);

signals:
    void rebuilt();

protected:
    // Whether the user's groups allow what is restricted to the named ones. A user of the maker's customer passes
    // the user model's test for every group; here his own groups count, as they do for the server.
    [[nodiscard]] bool groups(const QStringList& names) const;

    ZVEditionScaffold(const QString& key, const QLoggingCategory& category, QWidget* parent);

    // Installs the edition's providers into the registered MelvaneProviders.
    virtual void initProviders() = 0;
    // The app bar's title: logo, heading.
    [[nodiscard]] virtual QWidget* renderTitle() = 0;
    [[nodiscard]] virtual QColor appBarColor() const;
    [[nodiscard]] virtual QColor dividerColor() const { return QColor(Qt::gray); }
    // Whether the logout button is drawn in the theme's on-primary colours.
    [[nodiscard]] virtual bool logoutOnPrimary() const { return false; }
    // Entries of the edition that stand after "Webshop" and before "Test application".
    [[nodiscard]] virtual QList<std::optional<ZVDrawerMenuItem>> editionMenuItems(bool dutch);
    // The maker's drawer names its management and order entries in the plural, the editions' in the singular.
    [[nodiscard]] virtual bool pluralCaptions() const { return true; }
    // Sets the frame up at once when it was made with a parent; derived constructors call it last.
    void initialiseIfParented();
    // Runs on basic data before the drawer is opened.
    virtual void onBasicDataReady() { }

    [[nodiscard]] ZVUserModel* userModel() const;
    [[nodiscard]] const QLoggingCategory& category() const { return m_category; }
    [[nodiscard]] bool isEventBusOpen() const;

    [[nodiscard]] std::optional<ZVDrawerMenuItem> _renderMenuItem(ZVIcons icon, std::function<QString()> label,
        const QString& componentTag = {}, const QString& componentUnique = {}, const QString& payload = {},
        bool show = true, const QList<std::optional<ZVDrawerSubMenuItem>>& subMenuItems = {});
    [[nodiscard]] std::optional<ZVDrawerSubMenuItem> _renderSubMenuItem(
        const QString& componentTag, ZVIcons icon, std::function<QString()> label, bool show = true);

    void rebuild();
    void requestRebuild();

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The tag of the app bar's control that has the keyboard, empty for none; and the control of that tag now.
    [[nodiscard]] QString barControlWithFocus() const;
    [[nodiscard]] QWidget* barControl(const QString& tag) const;
    // The control of that tag when it has a popup of its own.
    [[nodiscard]] ZVAppBarPopup* barPopup(const QString& tag) const;
    // In the drawer, or in the popup of the bar's control that has one open.
    [[nodiscard]] bool isOverBar(const QWidget* widget) const;
    // The keys to where they were in what the bar had open, once that is open again.
    void returnKeysOverBar();
    void initState();
    void _openDrawerDelayed();
    // The app bar's colour, and its on-primary text and icon colour for everything on it.
    void paintAppBar();
    [[nodiscard]] QWidget* _renderMenuIcon();
    void _renderActions();
    [[nodiscard]] QWidget* _renderDrawer();
    [[nodiscard]] QWidget* _renderDrawerHeader();
    void _renderBody();
    void layoutDrawer();
    [[nodiscard]] bool rootFolder(const QString& name) const;

    QString m_key;
    const QLoggingCategory& m_category;
    QPointer<ZVUserModel> m_user;
    bool m_initialised = false;
    bool m_retired = false;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_appBar = nullptr;
    QHBoxLayout* m_appBarRow = nullptr;
    ZVIconButton* m_menuButton = nullptr;
    QWidget* m_title = nullptr;
    QWidget* m_actions = nullptr;
    QStringList m_actionTags;
    // The control whose popup is open, also while the bar has no control of that tag, and where the keys were in
    // that popup or the drawer until they are back there.
    QString m_popupControl;
    QList<FocusReturn::Step> m_keysOverBar;
    ZVNextTurnCall m_rebuildCall { this, [this] { rebuild(); } };
    ZVConnectionBanner* m_connection = nullptr;
    QWidget* m_body = nullptr;
    QPointer<QWidget> m_bodyContent;
    QString m_bodyKey;
    QWidget* m_scrim = nullptr;
    QPointer<QWidget> m_drawer;
    ZVActionSubscription m_storeListener;
    EventBusSubscription m_basicDataReady;
    bool m_drawerOpenedOnData = false;
};
