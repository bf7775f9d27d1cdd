#pragma once

#include "core/vo/database_object.h"
#include "widgets/metadata/zv_metadata_tab_media.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcZVMetadataTabs)

class MetadataDefinitionsStore;

class ZVTabbedPages;

struct ZVMetadataTabsParameters
{
    using Components = QList<std::pair<QString, QWidget*>>;

    // "tabs_" and the record's "regio": another region makes another tabs component.
    QString key;
    JsonObjectV2 dnaTree;
    DatabaseObject entity;
    // The form fields under their keys, in order; the tabs take them over.
    Components components;
    double width = 0;
    bool mediaReadOnly = false;
    // Resolves the record's definition names; the registered store when none is given.
    MetadataDefinitionsStore* metadataDefinitionsStore = nullptr;
};

// The form fields of a File record in up to three levels of tabs and sections, from the DNA label tree: the names
// of the fields carry the level keys. A saved record under the root folder "DNA" also gets a media tab with the
// files of a media folder made for it; the fields no tab claims are shown on the common tab "xx".
//
// It finds the record's root folder once (and the media folder), then draws the levels; each new set of components
// redraws the levels around them. Where no root folder can be found the fields are shown in one plain column.
class ZVMetadataTabs : public QWidget
{
    Q_OBJECT

public:
    using Parameters = ZVMetadataTabsParameters;
    using Components = Parameters::Components;

    static constexpr int delayMs = 300;

    explicit ZVMetadataTabs(Parameters parameters, QWidget* parent = nullptr);
    ~ZVMetadataTabs() override;

    [[nodiscard]] static QString keyFor(const DatabaseObject& entity);

    [[nodiscard]] const QString& key() const { return m_parameters.key; }
    [[nodiscard]] const Parameters& parameters() const { return m_parameters; }
    // The container's next rebuild: new components (the old ones go) under the same key.
    void setParameters(Parameters parameters);
    // Gives the components back to nobody: they are deleted with the levels.
    void releaseLevels();

    [[nodiscard]] bool isSetUp() const { return m_setUp; }
    // Set up, and the levels (or the plain column) are in place.
    [[nodiscard]] bool isReady() const { return m_ready; }
    // The set-up found no root folder: the fields stand in one column.
    [[nodiscard]] bool withoutTabs() const { return m_setUp && m_rootFolder.isEmpty(); }
    [[nodiscard]] const DatabaseObject& rootFolder() const { return m_rootFolder; }
    [[nodiscard]] const DatabaseObject& mediaFolder() const { return m_mediaFolder; }
    // The lower-cased name of the root folder; "temp" until it is known.
    [[nodiscard]] QString rootName() const;
    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] ZVTabbedPages* firstLevel() const;
    [[nodiscard]] ZVMetadataTabMedia* media() const { return m_media; }

    // The rules of the levels, free of widgets.
    // "xx" and "ff" for a saved record under the root folder DNA, else "xx" alone.
    [[nodiscard]] static QStringList specialKeys(const DatabaseObject& entity, const QString& rootName);
    [[nodiscard]] static bool passesFirstLevel(const QString& key, const QStringList& definitionNames,
        const QString& rootName, const QString& region, const QStringList& special);
    [[nodiscard]] static bool passesSecondLevel(const QString& firstKey, const QString& secondKey,
        const QStringList& definitionNames, const QString& rootName, const QString& region,
        const QStringList& special);
    // root_K_[K2_][K3_] for a short K; region_P_[K2_][K3_] for a regional K (P its first two characters).
    [[nodiscard]] static QString makeValidationKey(const QString& rootName, const QString& firstKey,
        const QString& secondKey = {}, const QString& thirdKey = {});
    // A prefix whose second part is a regional key is rewritten to begin with the region.
    [[nodiscard]] static QString normalisedPrefix(const QString& prefix);
    // The keys of the components that begin with the (normalised) prefix, in order.
    [[nodiscard]] static QStringList _filteredItems(const QStringList& keys, const QString& prefix);

signals:
    // After set-up and after every redraw of the levels.
    void levelsBuilt();

private:
    void setUp();
    void finishSetUp(const DatabaseObject& root, const DatabaseObject& media);
    void obtainMediaFolder(const DatabaseObject& root);
    void addUserGroups(DatabaseObject folder);
    void redraw();
    [[nodiscard]] QWidget* progress() const;
    [[nodiscard]] QWidget* withoutTabsColumn();
    [[nodiscard]] QWidget* _renderFirstLevel();
    [[nodiscard]] QWidget* _renderSecondLevel(const QString& firstKey);
    [[nodiscard]] QWidget* _renderThirdLevelComponents(const QString& firstKey, const QString& secondKey);
    [[nodiscard]] QWidget* _renderSecondLevelComponents(const QString& firstKey);
    [[nodiscard]] QWidget* _renderCommonLevel();
    [[nodiscard]] QWidget* _renderMediaLevel();
    [[nodiscard]] QStringList _filterFirstLevelKeys(const QStringList& keys) const;
    [[nodiscard]] QStringList _filterSecondLevelKeys(const QString& firstKey, const QStringList& keys) const;
    // The components under the prefix that no other place took yet; they are taken now.
    [[nodiscard]] QList<QWidget*> take(const QString& prefix);
    // In a scroll container that comes back to where the user had scrolled the one at that place before.
    [[nodiscard]] QWidget* scrolled(QWidget* child, bool topBorder, const QString& place);
    // The scroll containers about to go no longer tell where they stand: emptied, they would say the top.
    void forgetScrolling();
    [[nodiscard]] QString region() const;
    // The tab chosen last at the place of a tab bar, by the ids of the tabs above it.
    [[nodiscard]] int selectedIndex(const QString& place, const QStringList& ids) const;
    void remember(const QString& place, const QString& id);
    [[nodiscard]] QStringList definitionNames() const;

    Parameters m_parameters;
    DatabaseObject m_rootFolder;
    DatabaseObject m_mediaFolder;
    bool m_setUp = false;
    bool m_ready = false;
    QPointer<QWidget> m_content;
    QPointer<ZVMetadataTabMedia> m_media;
    QSet<QWidget*> m_taken;
    QHash<QString, QString> m_selected;
    // How far the scroll container at each place was scrolled.
    QHash<QString, int> m_scrolledTo;
    QStringList m_names;
};
