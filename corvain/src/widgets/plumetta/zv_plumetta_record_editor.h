#pragma once

#include "core/vo/database_object.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/utils/event_bus.h"

#include <QColor>
#include <QFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <QPropertyAnimation>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class ErrorResult;
class PlumettaCanvas;
class PlumettaEventBus;
class PlumettaFab;
class PlumettaProperties;
class QScrollArea;
class ZVLabelledButton;
class ZVDatabaseObjectModel;
class ZVMetadataContainerState;
class ZVPlumettaMetadataForm;
class ZVPlumettaPanels;

Q_DECLARE_LOGGING_CATEGORY(lcZVPlumettaRecordEditor)

// The designer of one template file: its canvas with the floating menu and the properties panel, the metadata
// column, and Validate, Cancel and Save. Saving an existing file also asks the server for its PDF. Hosted by the
// template side panel, which provides the canvas event bus and the record model (ZVDatabaseObjectModel).
class ZVPlumettaRecordEditor : public QWidget
{
    Q_OBJECT

public:
    enum class PropertiesAlignment
    {
        topRight,
        topLeft,
    };

    explicit ZVPlumettaRecordEditor(std::function<void()> onClose, QWidget* parent);
    ~ZVPlumettaRecordEditor() override;

    [[nodiscard]] PlumettaCanvas* canvas() const { return m_canvas; }
    [[nodiscard]] ZVPlumettaPanels* panels() const { return m_panels; }
    [[nodiscard]] PlumettaFab* fab() const { return m_fab; }
    [[nodiscard]] PlumettaProperties* properties() const { return m_properties; }
    [[nodiscard]] ZVLabelledButton* validateButton() const { return m_validate; }
    [[nodiscard]] ZVLabelledButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] ZVLabelledButton* saveButton() const { return m_save; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] const JsonObjectV2& validationReport() const { return _validationReport; }
    [[nodiscard]] const QStringList& usedColors() const { return m_usedColors; }
    [[nodiscard]] PropertiesAlignment propertiesAlignment() const { return m_alignment; }
    // The stored document could not be read: it is saved over only by a document made here, after a yes.
    [[nodiscard]] bool isDocumentUnreadable() const { return m_unreadable; }
    [[nodiscard]] bool canSave() const;
    // The close callback has been called.
    [[nodiscard]] bool isClosed() const { return m_closed; }
    // The canvas differs from the design as loaded or last saved, or the form was changed since.
    [[nodiscard]] bool hasUnsavedChanges() const { return m_formEdited || m_canvasEdited; }

    void _ON_SaveClick();
    void _ON_ValidateClick();
    void _ON_Load();
    void _ON_PropertiesHeaderTap();
    QFuture<std::optional<QColor>> _ON_ColorSelection(std::optional<QColor> color);
    void _close();

    // The validation message for n fields in error.
    [[nodiscard]] static QString validationMessage(qsizetype n, bool dutch);
    // The document "Load demo design" puts on the canvas.
    [[nodiscard]] static JsonMapPtr demoDocument();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    struct Form
    {
        ZVMetadataContainerState* container = nullptr;
        ZVPlumettaMetadataForm* form = nullptr;
    };
    using Chain = std::function<void(const Form& form, ZVDatabaseObjectModel& model, const DatabaseObject& values,
        const std::optional<DatabaseObject>& stored)>;
    // Busy, the selection dissolved, then the chain with the form, the record model, the form's values and the
    // stored record (none for a new file); nothing while the form is not mounted.
    void startChain(Chain chain);
    // The stored record with the form's values in place of its own, system definitions listed again.
    [[nodiscard]] static DatabaseObject mergedWithStored(DatabaseObject stored, const DatabaseObject& values);
    void insert();
    void loadRecord();
    // Tells the user and keeps Save off until there is a document of the user's own.
    void markUnreadable();
    void save();
    [[nodiscard]] std::optional<Form> findForm() const;
    // Runs next once a multiple selection's container has been dissolved into its elements.
    void withSelectionDissolved(std::function<void()> next);
    [[nodiscard]] JsonValue documentValue() const;
    void saveExisting(DatabaseObject stored, const DatabaseObject& values, const Form& form);
    void saveNew(const DatabaseObject& values);
    // Server validation, then the edition's; then next. A failure ends the chain.
    void validateThen(DatabaseObject record, std::function<void()> next);
    void requestPdf(const QString& fileId);
    void _KT_Validation(const ErrorResult& error);
    void _updateValidationReport();
    void _addDefaultsAndClose(const QString& fileId);
    QFuture<void> _addDefaultsToFile(const QString& fileId);
    void fail(const std::exception_ptr& error);
    void setBusy(bool busy);
    // The keys back on the control that had them before a chain, or on the next one that takes them.
    void restoreFocus();
    // The design as it is now, as text; what the canvas is compared by.
    [[nodiscard]] QString documentText() const;
    // From now on the canvas is compared with the design it shows.
    void takeSavedDocument();
    // Once per turn of the event loop, however many canvas messages came in it.
    void checkCanvasSoon();
    void updateUnsavedWork();
    void placeOverlays(bool animate);
    void placeFab();
    [[nodiscard]] bool isDutch() const;

    std::function<void()> m_onClose;
    QStringList m_usedColors;
    PropertiesAlignment m_alignment = PropertiesAlignment::topRight;
    bool m_busy = false;
    // What had the keys when a chain started; while busy the keys wait on the editor itself.
    QPointer<QWidget> m_focusBeforeBusy;
    bool m_unreadable = false;
    bool m_closed = false;
    // The file as it was opened, which the unsaved changes are announced by.
    DatabaseObject m_captionRecord;
    // The design as loaded or last saved; none until the first load has come.
    std::optional<QString> m_savedDocument;
    bool m_canvasCheckQueued = false;
    bool m_canvasEdited = false;
    bool m_formEdited = false;
    JsonObjectV2 _validationReport;
    PlumettaEventBus* m_bus = nullptr;
    QList<EventBusSubscription> m_subscriptions;
    QWidget* m_canvasArea = nullptr;
    PlumettaCanvas* m_canvas = nullptr;
    PlumettaFab* m_fab = nullptr;
    PlumettaProperties* m_properties = nullptr;
    QPropertyAnimation m_propertiesMove;
    QScrollArea* m_scroll = nullptr;
    ZVPlumettaPanels* m_panels = nullptr;
    QWidget* m_buttonBar = nullptr;
    ZVLabelledButton* m_validate = nullptr;
    ZVLabelledButton* m_cancel = nullptr;
    ZVLabelledButton* m_save = nullptr;
    QWidget* m_busyRing = nullptr;
};
