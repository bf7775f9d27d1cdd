/*
 * Adds a suggestion popup to a text field, fed by an asynchronous source. An edit is reported to
 * the owner first and then sent to the source; its answer fills the string list model behind the
 * completer, which opens or hides the popup. Choosing an entry puts it into the field and reports
 * it. Without a source, or with more than one line, no completer is made and the field is a plain
 * one.
 */
#include "widgets/input/zv_text_input_with_type_ahead.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_widgets/input/zv_text_input.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QPointer>
#include <QStringListModel>
#include <QVBoxLayout>

ZVTextInputWithTypeAhead::ZVTextInputWithTypeAhead(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    const bool typeAhead = m_options.maxLines == 1 && bool(m_options.suggestionsCallback);
    ZVTextInput::Options inputOptions;
    inputOptions.value = m_options.defaultValue;
    inputOptions.disabled = m_options.disabled;
    inputOptions.showBorder = m_options.showBorder;
    inputOptions.maxLines = std::max(1, m_options.maxLines);
    inputOptions.onChanged = [this, typeAhead](const QString& text) {
        if (m_options.onChanged)
            m_options.onChanged(text);
        if (typeAhead)
            askSuggestions(text);
    };
    m_input = new ZVTextInput(m_options.label, m_options.hint, inputOptions);
    if (typeAhead) {
        m_suggestions = new QStringListModel(this);
        m_completer = new QCompleter(m_suggestions, this);
        // The source has already picked what fits, so the completer must not filter again by
        // prefix and drop entries.
        m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        // Attached with setWidget() and not as the line edit's completer, so the popup opens on
        // complete() when an answer arrives, not on each key.
        m_completer->setWidget(m_input->lineEdit());
        connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
            &ZVTextInputWithTypeAhead::chooseSuggestion);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_input);
    setFocusProxy(m_input);
}

QString ZVTextInputWithTypeAhead::text() const
{
    return m_input->text();
}

void ZVTextInputWithTypeAhead::setText(const QString& text)
{
    m_input->setText(text);
}

void ZVTextInputWithTypeAhead::clear()
{
    m_input->clear();
}

void ZVTextInputWithTypeAhead::chooseSuggestion(const QString& suggestion)
{
    setText(suggestion);
    if (m_options.onChanged)
        m_options.onChanged(suggestion);
}

void ZVTextInputWithTypeAhead::askSuggestions(const QString& text)
{
    // Numbers the requests so that a slow answer can't replace a newer one: if "a" is request 1
    // and "ab" request 2, an answer to 1 arriving last no longer matches m_request and is dropped.
    const quint64 request = ++m_request;
    QFuture<QStringList> answer;
    try {
        answer = m_options.suggestionsCallback(text);
    } catch (const std::exception&) {
        // The number has already gone up, so answers to earlier texts are dropped as well.
        return;
    }
    // Becomes null when the widget is destroyed, which the continuation checks before it touches a
    // member.
    QPointer<ZVTextInputWithTypeAhead> self(this);
    guarded(this, answer).then([self, request](const QStringList& suggestions) {
        // Only the answer to the latest text is shown.
        if (!self || request != self->m_request)
            return;
        self->m_suggestions->setStringList(suggestions);
        if (suggestions.isEmpty())
            self->m_completer->popup()->hide();
        else
            self->m_completer->complete();
    });
}
