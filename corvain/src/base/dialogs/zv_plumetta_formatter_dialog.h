#pragma once

#include "core/vo/plumetta_formatter_dialog_payload.h"

#include "pkg_core_vantle/utils/event_bus.h"
#include "pkg_plumetta/models/font_substitute.h"
#include "pkg_state_machine/state_machine.h"
#include "pkg_vantle_flux/zv_stream.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class PlumettaCanvas;
class PlumettaEventBus;
class ZVDatabaseObjectModel;
class ZVLabelledButton;
class ZVLinearProgressIndicator;
struct UserLoggedOutEvent;

Q_DECLARE_LOGGING_CATEGORY(lcZVPlumettaFormatterDialog)

// How long the formatter waits before its first record and before each step, ms.
struct ZVPlumettaFormatterDelays
{
    int startMs = 1000;
    int stepMs = 300;
};

// Renders a batch of template files again without the user: each record's document is loaded into the dialog's
// canvas, its texts are laid out anew with the record's current values, and the record is saved and its PDF asked
// for. Shows its progress and closes itself when the list is done; a record that cannot be done stops the run with
// a message naming it.
class ZVPlumettaFormatterDialog : public QWidget
{
    Q_OBJECT

public:
    using Delays = ZVPlumettaFormatterDelays;

    explicit ZVPlumettaFormatterDialog(PlumettaFormatterDialogPayload payload, QWidget* parent = nullptr);
    ZVPlumettaFormatterDialog(PlumettaFormatterDialogPayload payload, Delays delays, QWidget* parent = nullptr);
    ~ZVPlumettaFormatterDialog() override;

    // Shows the dialog modally over context's window (a tap beside it does not close it); completes with true when
    // it has closed.
    static QFuture<bool> show(QWidget* context, PlumettaFormatterDialogPayload payload, Delays delays = {});

    [[nodiscard]] int doneCount() const { return m_done; }
    [[nodiscard]] int total() const { return m_total; }
    [[nodiscard]] QStringList remainingIds() const { return _recordIds; }
    [[nodiscard]] QString stateName() const;
    [[nodiscard]] PlumettaCanvas* canvas() const { return m_canvas; }
    [[nodiscard]] ZVLinearProgressIndicator* progress() const { return m_progress; }
    [[nodiscard]] ZVLabelledButton* footerButton() const { return m_button; }
    // Why the run stopped, with the record's name; empty while it has not.
    [[nodiscard]] const QString& stopReason() const { return m_stopReason; }

    void _ON_CancelClick();
    void _ON_CloseClick();
    // The records would be saved under a session that has ended: the run stops and the dialog goes at once.
    void _EB_UserLoggedOut(const UserLoggedOutEvent& event);

signals:
    void closed();

private:
    void buildMachine();
    void stopAt(const QString& reason);
    void updateFooter();
    void move(StateTransition* transition);
    [[nodiscard]] QString currentName() const;

    void _SM_EnterStateStart();
    void _SM_EnterStateNextRecord();
    void _SM_EnterStateLoadRecord();
    void _SM_EnterStateRendering();
    void _SM_EnterStateSaveRecord();

    PlumettaFormatterDialogPayload m_payload;
    Delays m_delays;
    PlumettaEventBus* m_bus = nullptr;
    ZVDatabaseObjectModel* m_recordModel = nullptr;
    std::unique_ptr<StateMachine> _stateMachine;
    std::vector<ZVStreamSubscription> m_entries;
    State* _isStart = nullptr;
    State* _isError = nullptr;
    StateTransition* _stateStart = nullptr;
    StateTransition* _stateNextRecord = nullptr;
    StateTransition* _stateLoadRecord = nullptr;
    StateTransition* _stateSaveRecord = nullptr;
    StateTransition* _stateRendering = nullptr;
    StateTransition* _stateFinished = nullptr;
    StateTransition* _stateError = nullptr;
    StateTransition* _stateReady = nullptr;
    QStringList _recordIds;
    QString m_currentId;
    std::optional<DatabaseObject> m_current;
    int m_done = 0;
    int m_total = 0;
    bool m_closed = false;
    QString m_stopReason;
    // The fonts the run's PDFs print in another font file, told once when the run ends.
    QList<FontSubstitute> m_substitutes;
    QList<EventBusSubscription> m_subscriptions;
    PlumettaCanvas* m_canvas = nullptr;
    ZVLinearProgressIndicator* m_progress = nullptr;
    QWidget* m_footer = nullptr;
    ZVLabelledButton* m_button = nullptr;
};
