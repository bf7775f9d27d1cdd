#pragma once

#include "core/flux/record_path_watch.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

#include <QList>

#include <exception>
#include <functional>

class JsonObjectV2;

// What the viewers of link fields share: the stored record id, the readable text that replaces it once known ("--"
// until then), and a label on one line with that text as tooltip. An answer counts only for the latest request,
// so a late answer for a value no longer shown is dropped.
class ZVMetadataViewerLink : public ZVMetadataViewer
{
    Q_OBJECT

public:
    // The record's value, else "defaultValue", else "--", as text; an empty text stays empty.
    [[nodiscard]] QString value() const;
    // The readable text, or the value while it is not known.
    [[nodiscard]] const QString& resolvedValue() const { return _value; }
    // The text shown: "--" while the value still looks like a record id.
    [[nodiscard]] QString shownValue() const;
    // Whether a request is still unanswered.
    [[nodiscard]] bool isResolving() const { return m_pending; }

    // Wide enough for the whole text; the label fades where the owner gives less.
    [[nodiscard]] QSize sizeHint() const override;

    // The owner's new parameters: a changed value is resolved again.
    void updateParameters(const std::optional<JsonObjectV2>& parameters);

    // The names of the stack's entries joined by "/"; a nameless entry adds only its "/".
    [[nodiscard]] static QString joinedNames(const QList<JsonObjectV2>& stack);

protected:
    ZVMetadataViewerLink(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent);

    // Starts resolving _value; called by the subclass once it is built.
    void start();
    virtual void _update() = 0;
    // The text is the way from the root folder down to the linked record: a rename on it, here or in another
    // session, is resolved again once the record cache has it.
    [[nodiscard]] virtual bool showsPath() const { return false; }
    // The record whose way down the text shows, with the folders of the way as the server gave them, the root first.
    void notePathStack(const QString& id, const QList<JsonObjectV2>& folders) { m_path.noteStack(id, folders); }
    // A new request for the current value; older answers no longer count.
    quint64 nextRequest();
    // The answer of a request: taken and shown only while it is the latest.
    void resolved(quint64 request, const QString& text);
    // A request that ended without text; a report goes through the error handling of server answers.
    void unresolved(quint64 request, const std::exception_ptr& error = nullptr);
    [[nodiscard]] bool isCurrent(quint64 request) const { return request == m_request; }
    // Asks the class of the record _value names; only a record of klass goes on to next, anything else stays "--".
    void resolveRecordOf(const QString& klass, std::function<void(quint64 request, const QString& id)> next);

    [[nodiscard]] QWidget* _renderGeneric() override;
    // The "--" of an unresolved value is dimmed by the dim rule too.
    [[nodiscard]] virtual bool dimsPlaceholder() const { return false; }
    [[nodiscard]] virtual bool withTooltip() const { return true; }
    // Form view with a download button after the text when the settings allow it and the value is a record id.
    [[nodiscard]] QWidget* _renderAsForm();
    [[nodiscard]] virtual QWidget* makeDownloadButton(const QString& recordId, bool disabled);

    QString _value;

private:
    // The value resolved once more, the text shown kept until the answer replaces it.
    void resolveAgain();

    quint64 m_request = 0;
    bool m_pending = false;
    RecordPathWatch m_path;
};
