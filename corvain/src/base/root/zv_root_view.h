#pragma once

#include "core/factories/zv_widget_factory.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class ZVLocaleModel;
class ZVUserModel;

// The home of the application shell: shows the scaffold of the logged-in user's customer and builds it anew when
// the user or the locale changes. Reads the user and locale models from the providers above its parent.
class ZVRootView : public QWidget
{
    Q_OBJECT

public:
    // The maker's scaffold, shown for customers without one of their own.
    static constexpr const char* fallbackScaffold = "zv-morvelt-scaffold";

    explicit ZVRootView(QWidget* parent);

    // "zv-" and the dash case of the customer name ("default" for none) and "-scaffold", lower case.
    [[nodiscard]] static QString scaffoldTag(const QString& customerName);
    // "scaffold-" and the customer name ("default" for none) as it is.
    [[nodiscard]] static QString scaffoldKey(const QString& customerName);

    // Null only while no scaffold at all is registered.
    [[nodiscard]] QWidget* scaffold() const { return m_scaffold; }
    [[nodiscard]] QString currentKey() const { return m_key; }

signals:
    // After every rebuild, also one that kept the scaffold.
    void rebuilt();

private:
    void rebuild();

    ZVWidgetFactory m_factory;
    QPointer<ZVUserModel> m_user;
    QPointer<ZVLocaleModel> m_locale;
    QPointer<QWidget> m_scaffold;
    QString m_key;
    // a while after the last rebuild, the heap hands back what the old screen and the making of the new one freed
    QTimer m_settled;
};
