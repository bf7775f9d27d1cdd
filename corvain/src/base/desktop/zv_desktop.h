#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class ZVDesktopConfigurationModel;
class ZVUserModel;

// The body of every edition scaffold: a header row, the desktop area (its components stacked, centred, the first
// at the bottom) and a footer bar 32 high, each filled with the components that the customer's desktop
// configuration names by tag, the "public" lists while nobody is logged in and the "private" ones after login.
// Tags that are not registered, and entries that are not texts, are left out. A region is rebuilt only when its
// list or the section changes, so a component keeps its state while the user model settles; a list that changes
// within the section keeps the components of the tags that stay (what the user typed into the login dialog survives
// the configuration that loads after a logout).
class ZVDesktop : public QWidget
{
    Q_OBJECT

public:
    static constexpr int footerHeight = 32;
    // Set on a desktop component (an int of Qt::Alignment) to place it in the stack instead of filling it.
    static constexpr char alignmentProperty[] = "zvDesktopAlignment";

    // Reads the configuration model provided above parent (a model of its own when none is) and the user model
    // of the service registry.
    ZVDesktop(const QString& customerName, QWidget* parent);

    // The map of the section in force: "public" while the user id is blank, else "private".
    [[nodiscard]] JsonObjectV2 _section() const;
    // The components of one list of the section, created without key or parameters, in list order.
    [[nodiscard]] QList<QWidget*> _generateWidgets(const QString& listName) const;

    [[nodiscard]] QList<QWidget*> headerComponents() const { return m_regions[0].components; }
    [[nodiscard]] QList<QWidget*> desktopComponents() const { return m_regions[1].components; }
    [[nodiscard]] QList<QWidget*> footerComponents() const { return m_regions[2].components; }
    [[nodiscard]] int footerDividerCount() const;
    [[nodiscard]] QWidget* footer() const { return m_footer; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Region
    {
        QString listName;
        QStringList tags;
        QList<QWidget*> components;
        bool loggedIn = false;
    };

    void didChangeDependencies();
    void build();
    [[nodiscard]] QStringList tagsOf(const QString& listName) const;
    [[nodiscard]] bool isLoggedIn() const;
    // The component of a tag, made without key or parameters; null when the tag is not registered or the making fails.
    [[nodiscard]] QWidget* makeComponent(const QString& tag) const;
    // The components of the region's tags in list order: those of reusable whose tag comes again, and new ones.
    [[nodiscard]] QList<QWidget*> componentsFor(const Region& region, QList<QWidget*> reusable) const;
    void fillHeader(Region& region, const QList<QWidget*>& reusable);
    void fillDesktop(Region& region, const QList<QWidget*>& reusable);
    void fillFooter(Region& region, const QList<QWidget*>& reusable);

    QPointer<ZVDesktopConfigurationModel> m_configuration;
    QPointer<ZVUserModel> m_user;
    QString m_customerName;
    QWidget* m_header = nullptr;
    QHBoxLayout* m_headerRow = nullptr;
    QWidget* m_area = nullptr;
    QGridLayout* m_stack = nullptr;
    QWidget* m_footer = nullptr;
    QHBoxLayout* m_footerRow = nullptr;
    Region m_regions[3];
};
