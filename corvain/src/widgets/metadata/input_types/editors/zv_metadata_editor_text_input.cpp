/*
 * Edits short text in one of four forms: plain, with suggestions, as a password or as an
 * identifier. _renderGeneric picks the form from the mode and the suggestions callback, and the
 * chosen render method sets m_text, m_typeAhead or m_password unless the field is disabled.
 * getValue and setValue look for the live input through these pointers and have a fallback for
 * when there is none. The two generate buttons write into the same inputs, the identifier at once
 * and the password when the server has answered.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_input.h"

#include "core/mixins/zv_error_handling_mixin.h"
#include "core/models/zv_user_model.h"
#include "l10n/melvane_text.h"
#include "pkg_core/extensions/guarded_future.h"
#include "widgets/input/zv_password_input.h"
#include "widgets/input/zv_text_input_with_type_ahead.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_core/extensions/core_functions.h"
#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/authentication.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/input/zv_text_input.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

Q_LOGGING_CATEGORY(lcZVMetadataEditorTextInput, "ZVMetadataEditorTextInput")

namespace {

constexpr int kButtonWidth = 24;
constexpr int kGap = 10;

const bool zvMetadataEditorTextInputRegistered
    = MetadataComponents::registerEditorOf<ZVMetadataEditorTextInput>(QStringLiteral("TextInput"));

QString noLabel()
{
    return {};
}

// Serves both as the hint of the inputs and as the mark EmptyMarkReplacer compares with, so the
// two cannot drift apart.
QString emptyHint()
{
    return QStringLiteral("--");
}

// Typing or pasting into an input that shows the empty mark replaces the mark: it stands for no value, and what
// the user types is the value, not more of the mark.
class EmptyMarkReplacer : public QObject
{
public:
    using QObject::QObject;

    // Has to run after the input is built, since it finds the line edits that exist at that
    // moment. A null input, or one without a QLineEdit inside, is left as it is. The filter is a
    // child of its line and is destroyed with it.
    static void watch(QWidget* input)
    {
        for (QLineEdit* line : input ? input->findChildren<QLineEdit*>() : QList<QLineEdit*>())
            line->installEventFilter(new EmptyMarkReplacer(line));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* line = qobject_cast<QLineEdit*>(watched);
            const auto* key = static_cast<QKeyEvent*>(event);
            // Tells keys that insert text from those that do not: Backspace carries a control
            // character and the arrow keys carry no text, so they leave the mark in place. With
            // "--" shown, typing "a" clears the line first and the result is "a", not "--a".
            const bool adds
                = key->matches(QKeySequence::Paste) || (!key->text().isEmpty() && key->text().at(0).isPrint());
            if (line && adds && line->text() == emptyHint())
                line->clear();
        }
        // The key is passed on in all cases, because the line edit still has to insert the text
        // itself.
        return false;
    }
};

// An input beside a small button, the input taking what the button leaves.
QWidget* rowWithButton(QWidget* input, QWidget* button)
{
    // Through the layout both widgets become children of the row and are destroyed with it.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGap);
    layout->addWidget(input, 1);
    button->setFixedWidth(kButtonWidth);
    layout->addWidget(button, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

ZVMetadataEditorTextInput::ZVMetadataEditorTextInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditor(key, parameters, parent)
{
    redraw();
}

ZVMetadataEditorTextInput* ZVMetadataEditorTextInput::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorTextInput(key, parameters);
}

// Accepts the enum value itself, its name or its number, and treats the rest as text. So 1 and
// "password" both give the password mode, while 3, "Password" or an absent mode give text. The
// upper bound of 2 is the last enumerator and has to grow with the enum, as the cast checks
// nothing.
ZVMetadataEditorTextInput::Mode ZVMetadataEditorTextInput::textInputMode() const
{
    const JsonValue value = mode();
    if (value.isCustom()) {
        const QVariant variant = value.toCustom();
        if (variant.metaType() == QMetaType::fromType<Mode>())
            return variant.value<Mode>();
    }
    if (value.isString()) {
        const QString name = value.toText();
        if (name == QLatin1String("password"))
            return Mode::password;
        if (name == QLatin1String("uuid"))
            return Mode::uuid;
    }
    if (value.isInteger() && value.toInteger() >= 0 && value.toInteger() <= 2)
        return Mode(value.toInteger());
    return Mode::text;
}

// JSON gets the plain input even when suggestions exist, because that one can show several lines.
// The answer follows the current display text, so it can change between two calls.
bool ZVMetadataEditorTextInput::_shouldRenderWithTypeAhead() const
{
    return suggestionsCallback() && !looksLikeJson(displayText());
}

// A password becomes the same "//" whatever its content, so neither its text nor its length shows
// in the result.
QString ZVMetadataEditorTextInput::_transformValue(const QString& value) const
{
    if (textInputMode() == Mode::password)
        return QStringLiteral("//");
    return MetadataFieldRules::nameWithoutExtension(value, fieldName(), viewtype());
}

QWidget* ZVMetadataEditorTextInput::_renderGeneric()
{
    switch (textInputMode()) {
    case Mode::uuid:
        return _renderGenericForUuid();
    case Mode::password:
        return _renderGenericForPassword();
    case Mode::text:
        break;
    }
    // Suggestions count in text mode alone; an identifier or password field keeps its own input
    // even if it has a suggestions callback.
    return _shouldRenderWithTypeAhead() ? _renderGenericForTextWithTypeAhead() : _renderGenericForText();
}

QWidget* ZVMetadataEditorTextInput::_renderGenericForText()
{
    if (_shouldRenderDisabled())
        return _renderDisabled();
    const QString text = displayText();
    ZVTextInput::Options options;
    options.value = text;
    options.showBorder = showsInputBorder();
    // JSON may take five lines, other text stays on one.
    options.maxLines = looksLikeJson(text) ? 5 : 1;
    options.onChanged = [this](const QString&) { reportChange(); };
    m_text = new ZVTextInput(noLabel, emptyHint, options);
    m_text->setObjectName(QStringLiteral("textInput"));
    EmptyMarkReplacer::watch(m_text);
    return m_text;
}

QWidget* ZVMetadataEditorTextInput::_renderGenericForTextWithTypeAhead()
{
    if (_shouldRenderDisabled())
        return _renderDisabled();
    ZVTextInputWithTypeAhead::Options options;
    options.defaultValue = displayText();
    options.label = noLabel;
    options.hint = emptyHint;
    options.showBorder = showsInputBorder();
    options.suggestionsCallback = suggestionsCallback();
    options.onChanged = [this](const QString&) { reportChange(); };
    m_typeAhead = new ZVTextInputWithTypeAhead(options);
    m_typeAhead->setObjectName(QStringLiteral("typeAheadInput"));
    EmptyMarkReplacer::watch(m_typeAhead);
    return m_typeAhead;
}

QWidget* ZVMetadataEditorTextInput::_renderGenericForPassword()
{
    if (_shouldRenderDisabled())
        return _renderDisabled();
    const JsonValue stored = storedValue();
    JsonValue start = stored;
    // The definition's default is used just when the record holds no password.
    if (start.isNull()) {
        try {
            // If reading the definition throws, start stays null and the input begins empty.
            start = metadataDefinition().settings()[QStringLiteral("defaultValue")];
        } catch (const std::exception&) { }
    }
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    // A user id of nothing but blanks counts as not logged in, and then no hint about keeping or
    // needing a password is set.
    const bool loggedIn = user && !user->userId().trimmed().isEmpty();
    const bool dutch = texts().isDutch();
    ZVPasswordInput::Options options;
    options.defaultValue = start.isNull() ? QString() : MetadataFieldRules::valueText(start);
    options.label = noLabel;
    if (loggedIn) {
        // A record not stored yet has no password to keep: it needs one, typed or made with the key.
        const bool stored = entity().isRecord();
        const QString hint = stored ? (dutch ? QStringLiteral("Laat leeg voor huidig wachtwoord")
                                             : QStringLiteral("Leave blank for current password"))
                                    : (dutch ? QStringLiteral("Verplicht: typ of genereer een wachtwoord")
                                             : QStringLiteral("Required: type or generate a password"));
        // Captured by value, since the input may ask for the hint after this method has returned.
        // The language is the one in use at this render.
        options.hint = [hint] { return hint; };
    }
    options.showBorder = showsInputBorder();
    options.onChanged = [this](const QString&) { reportChange(); };
    m_password = new ZVPasswordInput(options);
    m_password->setObjectName(QStringLiteral("passwordInput"));
    ZVIconButton::Options buttonOptions;
    const QString tooltip
        = dutch ? QStringLiteral("Genereer een nieuw wachtwoord") : QStringLiteral("Generate a new password");
    buttonOptions.tooltip = [tooltip] { return tooltip; };
    auto* button = new ZVIconButton(
        ZVIcons::key, [this] { _ON_PasswordGeneratorClick(); }, buttonOptions);
    button->setObjectName(QStringLiteral("generatePassword"));
    // The returned widget is the row, not the input, so other methods reach the input through
    // m_password.
    return rowWithButton(m_password, button);
}

QWidget* ZVMetadataEditorTextInput::_renderGenericForUuid()
{
    if (_shouldRenderDisabled())
        return _renderDisabled();
    ZVTextInput::Options options;
    options.value = displayText();
    options.showBorder = showsInputBorder();
    options.onChanged = [this](const QString&) { reportChange(); };
    m_text = new ZVTextInput(noLabel, emptyHint, options);
    m_text->setObjectName(QStringLiteral("textInput"));
    ZVIconButton::Options buttonOptions;
    const QString tooltip = texts().isDutch() ? QStringLiteral("Genereer een nieuwe identificatie")
                                              : QStringLiteral("Generate a new identifier");
    buttonOptions.tooltip = [tooltip] { return tooltip; };
    auto* button = new ZVIconButton(
        ZVIcons::settings, [this] { _ON_IdGeneratorClick(); }, buttonOptions);
    button->setObjectName(QStringLiteral("generateId"));
    return rowWithButton(m_text, button);
}

// Returns before the answer is there. Until then the input keeps its text, and it also does so
// when the request fails, which is reported through the error handling mixin.
void ZVMetadataEditorTextInput::_ON_PasswordGeneratorClick()
{
    ZVTracerMixin::trace(lcZVMetadataEditorTextInput());
    AuthenticationGeneratePasswordParameters parameters;
    parameters.maximumLength(10);
    // The answer goes only into the input it was asked for, and only while that input is shown.
    QPointer<ZVPasswordInput> input = m_password;
    guarded(this, Melvane::_singleton().Authentication().GeneratePassword(parameters))
        .then([input](const AuthenticationGeneratePasswordResult& result) {
            if (input)
                input->setText(result.password());
        })
        .onFailed([] { static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception())); });
}

void ZVMetadataEditorTextInput::_ON_IdGeneratorClick()
{
    ZVTracerMixin::trace(lcZVMetadataEditorTextInput());
    if (!m_text)
        return;
    auto* factory = ServiceRegistry::find<ZVUuidFactory>();
    // A factory in the service registry takes precedence; the shared instance steps in when none
    // is registered.
    m_text->setText(factory ? factory->newUuid() : ZVUuidFactory::instance().newUuid());
    // Tells the owner about the new identifier, as typing does through onChanged.
    reportChange();
}

// Reads m_password without a check, so callers test it first. An empty text gives null when empty
// values are allowed and "" otherwise.
JsonValue ZVMetadataEditorTextInput::passwordValue() const
{
    const QString text = m_password->text();
    if (text.isEmpty() && emptyAllowed())
        return {};
    return text;
}

JsonValue ZVMetadataEditorTextInput::getValue() const
{
    // A disabled field has no input by design and answers with its stored value; an enabled one
    // whose input is gone answers null.
    const auto whenNoInput = [this]() -> JsonValue { return _shouldRenderDisabled() ? storedValue() : JsonValue(); };
    // The mode is tested as well because _shouldRenderWithTypeAhead ignores it: an identifier
    // field with suggestions would otherwise look for m_typeAhead and miss the text in m_text.
    if (_shouldRenderWithTypeAhead() && textInputMode() == Mode::text) {
        if (m_typeAhead)
            return MetadataFieldRules::emptyMarkValue(m_typeAhead->text(), emptyAllowed());
        return whenNoInput();
    }
    if (m_text)
        return MetadataFieldRules::emptyMarkValue(m_text->text(), emptyAllowed());
    // Still tried here because the test above follows the current display text, while the pointers
    // reflect the last render; the two can differ when the text has become JSON since.
    if (m_typeAhead)
        return MetadataFieldRules::emptyMarkValue(m_typeAhead->text(), emptyAllowed());
    if (m_password)
        return passwordValue();
    return whenNoInput();
}

void ZVMetadataEditorTextInput::setValue(const JsonValue& value)
{
    // Live inputs are tried in the same order as in getValue and updated in place, without a
    // redraw. Storing and redrawing is left for the case without an input, such as the disabled
    // label.
    if (m_text)
        m_text->setText(MetadataFieldRules::valueText(value));
    else if (m_typeAhead)
        m_typeAhead->setText(MetadataFieldRules::valueText(value));
    else if (m_password) {
        // The password input is never set from outside; what it shows stays.
        DatabaseObject record = entity();
        record.put(fieldName(), value);
    } else
        storeAndRedraw(value);
}
