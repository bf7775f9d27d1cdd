/*
 * Supplies the labels of the rich text controls in two languages through one abstract class, with
 * a subclass each for English and Dutch. Callers hold a const reference to the base, and virtual
 * dispatch picks the wording, so a control needs no language test of its own. There are two ways
 * in that differ on a language without texts: the lookup by locale, also reached through the
 * delegate, throws, while the free function at the end falls back to English. The wording is
 * compiled in as literals and doesn't pass through Qt's tr(), so installing a QTranslator leaves
 * it unchanged.
 */
#pragma once

#include <QLocale>
#include <QString>

// The texts of the rich text package in English and Dutch.
class RichTextEditorText
{
public:
    // Lets an object of either language be destroyed correctly through a pointer to this base.
    virtual ~RichTextEditorText() = default;

    // Pure virtual, like the labels after it: a new label declared this way must be overridden in
    // both language classes, or the one left out becomes abstract and can no longer be
    // instantiated. A missing translation thus stops the build instead of showing an empty label.
    [[nodiscard]] virtual QString fontFamily() const = 0;
    [[nodiscard]] virtual QString fontSize() const = 0;
    [[nodiscard]] virtual QString lineHeight() const = 0;
    [[nodiscard]] virtual QString bold() const = 0;
    [[nodiscard]] virtual QString italic() const = 0;
    [[nodiscard]] virtual QString underline() const = 0;
    [[nodiscard]] virtual QString overline() const = 0;
    [[nodiscard]] virtual QString strikeThrough() const = 0;
    [[nodiscard]] virtual QString superscript() const = 0;
    [[nodiscard]] virtual QString subscript() const = 0;
    [[nodiscard]] virtual QString textColor() const = 0;
    [[nodiscard]] virtual QString backgroundColor() const = 0;
    [[nodiscard]] virtual QString alignLeft() const = 0;
    [[nodiscard]] virtual QString alignCenter() const = 0;
    [[nodiscard]] virtual QString alignRight() const = 0;
    [[nodiscard]] virtual QString justified() const = 0;
    [[nodiscard]] virtual QString undo() const = 0;
    [[nodiscard]] virtual QString redo() const = 0;
    [[nodiscard]] virtual QString cancel() const = 0;
    // Not virtual, since both languages share the wording. A language that needs another word
    // requires this to become virtual first; a function of the same name in a subclass would only
    // hide it, and calls through the base reference would still give "OK".
    [[nodiscard]] QString ok() const { return QStringLiteral("OK"); }

    // The texts of the locale's language; throws std::invalid_argument naming any other locale.
    [[nodiscard]] static const RichTextEditorText& of(const QLocale& locale = QLocale());
};

// Also the wording shown for languages that have no class here, by way of richTextEditorTextFor.
class RichTextEditorTextEn : public RichTextEditorText
{
public:
    [[nodiscard]] QString fontFamily() const override { return QStringLiteral("Font family"); }
    [[nodiscard]] QString fontSize() const override { return QStringLiteral("Font size"); }
    [[nodiscard]] QString lineHeight() const override { return QStringLiteral("Line height"); }
    [[nodiscard]] QString bold() const override { return QStringLiteral("Bold"); }
    [[nodiscard]] QString italic() const override { return QStringLiteral("Italic"); }
    [[nodiscard]] QString underline() const override { return QStringLiteral("Underline"); }
    [[nodiscard]] QString overline() const override { return QStringLiteral("Overline"); }
    [[nodiscard]] QString strikeThrough() const override { return QStringLiteral("Strike-through"); }
    [[nodiscard]] QString superscript() const override { return QStringLiteral("Superscript"); }
    [[nodiscard]] QString subscript() const override { return QStringLiteral("Subscript"); }
    [[nodiscard]] QString textColor() const override { return QStringLiteral("Text color"); }
    [[nodiscard]] QString backgroundColor() const override { return QStringLiteral("Background color"); }
    [[nodiscard]] QString alignLeft() const override { return QStringLiteral("Align left"); }
    [[nodiscard]] QString alignCenter() const override { return QStringLiteral("Align center"); }
    [[nodiscard]] QString alignRight() const override { return QStringLiteral("Align right"); }
    [[nodiscard]] QString justified() const override { return QStringLiteral("Justified"); }
    [[nodiscard]] QString undo() const override { return QStringLiteral("Undo"); }
    [[nodiscard]] QString redo() const override { return QStringLiteral("Redo"); }
    [[nodiscard]] QString cancel() const override { return QStringLiteral("Cancel"); }
};

// Every label is a full override, with no fallback to the English one for a single text.
class RichTextEditorTextNl : public RichTextEditorText
{
public:
    [[nodiscard]] QString fontFamily() const override { return QStringLiteral("Lettertype"); }
    [[nodiscard]] QString fontSize() const override { return QStringLiteral("Letter grootte"); }
    [[nodiscard]] QString lineHeight() const override { return QStringLiteral("Regel afstand"); }
    [[nodiscard]] QString bold() const override { return QStringLiteral("Vet"); }
    [[nodiscard]] QString italic() const override { return QStringLiteral("Cursief"); }
    [[nodiscard]] QString underline() const override { return QStringLiteral("Onderstrepen"); }
    [[nodiscard]] QString overline() const override { return QStringLiteral("Overlijnen"); }
    [[nodiscard]] QString strikeThrough() const override { return QStringLiteral("Doorhalen"); }
    // "Superieur" and "Inferieur" are the Dutch typographic terms for raised and lowered
    // characters, not judgements of quality.
    [[nodiscard]] QString superscript() const override { return QStringLiteral("Superieur"); }
    [[nodiscard]] QString subscript() const override { return QStringLiteral("Inferieur"); }
    [[nodiscard]] QString textColor() const override { return QStringLiteral("Tekstkleur"); }
    [[nodiscard]] QString backgroundColor() const override { return QStringLiteral("Achtergrond kleur"); }
    [[nodiscard]] QString alignLeft() const override { return QStringLiteral("Links uitlijnen"); }
    [[nodiscard]] QString alignCenter() const override { return QStringLiteral("Centreren"); }
    [[nodiscard]] QString alignRight() const override { return QStringLiteral("Rechts uitlijnen"); }
    [[nodiscard]] QString justified() const override { return QStringLiteral("Uitvullen"); }
    [[nodiscard]] QString undo() const override { return QStringLiteral("Ongedaan maken"); }
    [[nodiscard]] QString redo() const override { return QStringLiteral("Opnieuw doen"); }
    [[nodiscard]] QString cancel() const override { return QStringLiteral("Annuleren"); }
};

// Loads the package's texts for the languages it has.
class RichTextEditorTextDelegate
{
public:
    // A query for callers to make before load, which doesn't consult it.
    [[nodiscard]] static bool isSupported(const QLocale& locale);
    // Passes straight on to the lookup, so its exception reaches the caller: a German locale
    // throws std::invalid_argument here, where richTextEditorTextFor would give the English texts.
    [[nodiscard]] static const RichTextEditorText& load(const QLocale& locale) { return RichTextEditorText::of(locale); }
    // Constant, because the texts are fixed literals. After a change of language, a reference
    // obtained earlier keeps its old wording, and the texts must be fetched again with the new
    // locale.
    [[nodiscard]] static bool shouldReload() { return false; }
};

// The texts a control shows under a locale: Dutch for Dutch, English for every other language.
[[nodiscard]] const RichTextEditorText& richTextEditorTextFor(const QLocale& locale);
