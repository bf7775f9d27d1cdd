#pragma once

#include "core/providers/customer_rule_bases.h"
#include "core/vo/database_object.h"

#include <QStringList>

#include <memory>
#include <optional>

// One run of the formulas touch-up: the load-time formulas of the edition recomputed on copies of the selected
// files, a tab-separated report of every formula target that would change, and the list of the files that change.
class ZVFileSystemTouchUp
{
public:
    ZVFileSystemTouchUp(std::shared_ptr<FormulaProvider> provider, QString rootFolder);

    // Reports the changes of one file (absent: not cached, nothing reported) and lists it when some target changes.
    void shouldTouchupFormulas(const QString& id, const std::optional<DatabaseObject>& cached);
    // The recomputed copy to save, or nothing when no target differs now.
    [[nodiscard]] std::optional<DatabaseObject> touchUpFormula(const QString& id, const std::optional<DatabaseObject>& cached);
    // False for equal values; otherwise one report line "name, version, field, old => new".
    bool checkFieldChanges(const DatabaseObject& before, const DatabaseObject& after, const QString& field);
    void writeFooter(qsizetype total);

    [[nodiscard]] const QStringList& changed() const { return m_changed; }
    [[nodiscard]] QString report() const { return m_report.join(u'\n'); }
    [[nodiscard]] QStringList reportLines() const { return m_report; }
    // The closing message for n saved files, by the plural rule of the language.
    [[nodiscard]] static QString touchedUpMessage(qsizetype n, bool dutch);

private:
    std::optional<DatabaseObject> recompute(const DatabaseObject& cached, int& changes);

    std::shared_ptr<FormulaProvider> m_provider;
    QString m_rootFolder;
    QStringList m_changed;
    QStringList m_report;
};
