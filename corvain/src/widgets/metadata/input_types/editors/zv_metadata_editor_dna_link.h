#pragma once

#include "core/vo/database_object.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_link.h"

#include "pkg_core/vo/json_object_v2.h"

#include <exception>
#include <functional>

// The editor of DnaLink fields: one shop of the customer, a File record in the root folder "DNA", picked among that
// folder's files with the shop columns, only those of the user's region when the user is bound to one. A customer
// without the folder gets it on the first browse. With the "disabled" parameter it shows only the stored text.
class ZVMetadataEditorDnaLink : public ZVMetadataEditorLink
{
    Q_OBJECT

public:
    ZVMetadataEditorDnaLink(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorDnaLink* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] const DatabaseObject& dnaFolder() const { return _dnaFolder; }
    [[nodiscard]] bool isFixedRegio() const { return _fixedRegio; }
    [[nodiscard]] const QString& dnaRegio() const { return _dnaRegio; }
    // While the DNA folder is being looked up or made; a browse meanwhile does nothing.
    [[nodiscard]] bool isFindingFolder() const { return m_findingFolder; }
    // The columns of the shop list.
    [[nodiscard]] static QStringList shopColumns();

    void _ON_Browse() override;
    // Finds the DNA folder, making it as a root folder only when the look-up says there is none; found runs once
    // it is known, never after a failure (which is reported).
    void _initDnaFolder(std::function<void()> found);

protected:
    [[nodiscard]] QWidget* _renderGeneric() override;
    [[nodiscard]] ZVMetadataViewerLink* makeViewer(const std::optional<JsonObjectV2>& parameters) override;
    [[nodiscard]] const QLoggingCategory& logger() const override;

private:
    void takeFolder(const JsonObjectV2& folder, const std::function<void()>& found);
    void reloadRootFolders(std::function<void()> then);
    // creating: the failure is the making of the folder, not a look-up.
    void failed(const std::exception_ptr& error, bool creating = false);
    void openDialog();

    DatabaseObject _dnaFolder;
    bool _fixedRegio = false;
    QString _dnaRegio;
    bool m_findingFolder = false;
};
