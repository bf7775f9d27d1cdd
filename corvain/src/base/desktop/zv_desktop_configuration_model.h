#pragma once

#include "core/fonts/zv_font_loader_mixin.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_state_management/zv_change_notifier.h"

#include <QFuture>
#include <QString>

#include <functional>

// The desktop configuration of the current customer: the component tags that the desktop shows in its header,
// desktop area and footer, before login ("public") and after it ("private"). A load while somebody is logged in
// also creates the default definitions the server asks for.
class ZVDesktopConfigurationModel : public ZVChangeNotifier, public ZVFontLoaderMixin
{
    Q_OBJECT

public:
    static constexpr const char* defaultConfigName = "default_config";

    explicit ZVDesktopConfigurationModel(QObject* parent = nullptr);

    [[nodiscard]] const JsonObjectV2& configuration() const { return m_configuration; }
    // Replaces the whole configuration and notifies.
    void setConfiguration(const JsonObjectV2& value);
    // The name of the file last asked for, lower case with blanks as "_"; empty at start.
    [[nodiscard]] QString configurationName() const { return m_configurationName; }

    // Starts a load; the future completes when it has ended, whatever its outcome.
    QFuture<void> loadConfig(const QString& customerName = QString::fromLatin1(defaultConfigName));

    // The configuration held until a file is loaded: empty component lists, and an empty "filetypes".
    [[nodiscard]] static JsonObjectV2 builtInConfiguration();
    // Where the configuration files are read: the application's resources unless a test points elsewhere.
    static void setAssetRoot(const QString& root);
    [[nodiscard]] static QString assetPath(const QString& configurationName);

    // Fills the application's DNA label tree from the customer's label files; the future ends when all are read.
    QFuture<void> _doLoadLabels();

private:
    QFuture<void> _doLoadDefaults();
    QFuture<void> loadDefinitions();

    JsonObjectV2 m_configuration;
    QString m_configurationName;
    // The defaults step under way; a load that starts meanwhile waits for it instead of running a second one.
    QFuture<void> m_defaults;
};
