/*
 * Holds the editor's texts in one macro table and expands that table three times: into the
 * abstract interface, the English set and the Dutch set. Callers obtain a set through of() or
 * lookupPlumettaText() and then ask it for a text by calling the method named after the key,
 * without knowing the language. The two ways in differ for a language without texts: of() falls
 * back to English, lookupPlumettaText() throws. Because the three classes come from the same rows,
 * a key added to the table appears in all of them at once.
 */
#pragma once

#include <QLocale>
#include <QString>

#include <stdexcept>

class QWidget;

// Every text the canvas editor shows, by key: English, Dutch.
#define PLUMETTA_TEXTS(X) \
    X(addCircle, u"Add circle", u"Cirkel toevoegen") \
    X(addEllipse, u"Add ellipse", u"Ovaal toevoegen") \
    X(addGrid, u"Add grid", u"Stramien toevoegen") \
    X(addImage, u"Add an image", u"Afbeelding toevoegen") \
    X(addLine, u"Add line", u"Lijn toevoegen") \
    X(addPage, u"Add page", u"Pagina toevoegen") \
    X(addPlaceholder, u"Add placeholder", u"Plaatsaanduiding toevoegen") \
    X(addRectangle, u"Add rectangle", u"Rechthoek toevoegen") \
    X(addText, u"Add text", u"Tekst toevoegen") \
    X(addTriangle, u"Add a triangle", u"Driehoek toevoegen") \
    X(zoomIn, u"Zoom in", u"In zoomen") \
    X(zoomOut, u"Zoom out", u"Uit zoomen") \
    X(zoomToggle, u"Toggle zoom", u"Zoom in-/uitschakelen") \
    X(toggleSnap, u"Toggle magnetic snap lines", u"Magnetische hulp-lijnen") \
    X(clearCanvas, u"Clear the canvas", u"Alles verwijderen") \
    X(removePage, u"Remove page", u"Pagina verwijderen") \
    X(removeElements, u"Remove elements", u"Elementen verwijderen") \
    X(duplicateSelection, u"Duplicate selection", u"Selectie dupliceren") \
    X(groupElements, u"Group elements", u"Elementen groeperen") \
    X(ungroupElements, u"Ungroup elements", u"Elementen de-groeperen") \
    X(lowerElements, u"Lower", u"Omlaag") \
    X(lowerElementsToBottom, u"Lower to bottom", u"Onderaan") \
    X(raiseElements, u"Raise", u"Omhoog") \
    X(raiseElementsToTop, u"Raise to top", u"Bovenaan") \
    X(straightenSelection, u"Straighten selection", u"Selectie rechtzetten") \
    X(restoreAspectRatio, u"Restore aspect ratio", u"Verhoudingen herstellen") \
    X(reformatText, u"Reformat text", u"Teksten opnieuw formatteren") \
    X(refreshCanvas, u"Refresh canvas", u"Canvas verversen") \
    X(loadDemoDesign, u"Load demo design", u"Demonstratie ontwerp laden") \
    X(yes, u"Yes", u"Ja") \
    X(no, u"No", u"Nee") \
    X(cancel, u"Cancel", u"Annuleren") \
    X(common, u"Common", u"Algemeen") \
    X(decorations, u"Decorations", u"Decoraties") \
    X(stroke, u"Stroke", u"Lijn") \
    X(fill, u"Fill", u"Vulling") \
    X(locks, u"Locks", u"Vergrendelingen") \
    X(objects, u"Objects", u"Objecten") \
    X(name, u"Name", u"Naam") \
    X(text, u"Text", u"Tekst") \
    X(fillColor, u"Fill color", u"Vulkleur") \
    X(strokeColor, u"Stroke color", u"Lijn kleur") \
    X(fillAlpha, u"Fill alpha", u"Vulkleur transparantie") \
    X(fillTint, u"Fill tint", u"Vulkleur nuance") \
    X(strokeAlpha, u"Stroke alpha", u"Lijn transparantie") \
    X(strokeTint, u"Stroke tint", u"Lijn kleur nuance") \
    X(strokeWidth, u"Stroke width", u"Lijn dikte") \
    X(strokeCap, u"Cap", u"Uiteinde") \
    X(strokeCapButt, u"Butt", u"Stomp") \
    X(round, u"Round", u"Rond") \
    X(strokeCapSquare, u"Square", u"Hoekig") \
    X(clipMode, u"Clip mode", u"Uitknip modus") \
    X(clipModeSquare, u"Square", u"Rechthoek") \
    X(imageAlpha, u"Image alpha", u"Beeld transparantie") \
    X(imageFit, u"Fitment", u"Passing") \
    X(imageFitFill, u"Fill", u"Rekken") \
    X(imageFitContain, u"Contain", u"Vullen") \
    X(imageFitCover, u"Cover", u"Bedekken") \
    X(width, u"Width", u"Breedte") \
    X(height, u"Height", u"Hoogte") \
    X(imageFitNone, u"None", u"Geen") \
    X(scale, u"Scale", u"Verschalen") \
    X(imageOffsetLeft, u"Offset left", u"Offset links") \
    X(imageOffsetTop, u"Offset top", u"Offset boven") \
    X(page, u"Page", u"Pagina") \
    X(useTrimbox, u"Use trimbox", u"Afgewerkt formaat") \
    X(line, u"Line", u"Lijn") \
    X(lockMovementX, u"X-Position", u"X-Positie") \
    X(lockMovementY, u"Y-Position", u"Y-Positie") \
    X(lockRotation, u"Rotation", u"Roteren") \
    X(lockScaling, u"Scaling", u"Verschalen") \
    X(lockSizing, u"Sizing", u"Grootte") \
    X(offsetLeft, u"Left (x)", u"Links (x)") \
    X(offsetTop, u"Top (y)", u"Boven (y)") \
    X(angle, u"Angle (°)", u"Hoek (°)") \
    X(startAngle, u"Start angle", u"Start hoek") \
    X(endAngle, u"End angle", u"Eind hoek") \
    X(radius, u"Radius", u"Straal") \
    X(spacing, u"Spacing", u"Tussenruimte") \
    X(verticalAlignment, u"Position", u"Positie") \
    X(circle, u"Circle", u"Cirkel") \
    X(ellipse, u"Ellipse", u"Ovaal") \
    X(grid, u"Grid", u"Stramien") \
    X(group, u"Group", u"Groep") \
    X(image, u"Image", u"Afbeelding") \
    X(none, u"None", u"Niets") \
    X(placeholder, u"Placeholder", u"Plaatsaanduiding") \
    X(rectangle, u"Rectangle", u"Rechthoek") \
    X(triangle, u"Triangle", u"Driehoek")

namespace l10n {

// The canvas editor's texts in one language; the text element of the canvas has the same class name in its own module.
class PlumettaText
{
public:
    // Virtual so that a set deleted through a PlumettaText pointer is destroyed as its real class.
    virtual ~PlumettaText() = default;

    // "en" or "nl".
    [[nodiscard]] const QString& localeName() const { return m_localeName; }

    // The set of a widget's context: the locale set on it or its nearest ancestor that has one, else the program's
    // default locale; English for a language without texts.
    [[nodiscard]] static const PlumettaText& of(const QWidget* widget);

// Uses only the key of a row and ignores both texts: the row addCircle becomes a pure virtual
// method addCircle() returning QString. A key must therefore be a valid identifier, occur once in
// the table, and differ from the other members here, such as localeName and of.
#define PLUMETTA_TEXT_KEY(key, en, nl) [[nodiscard]] virtual QString key() const = 0;
    // The table is one logical line joined by backslashes, so a row that is not the last needs its
    // backslash, and a // comment inside the table would swallow the rows after it. The helper
    // macro is undefined right after use, while PLUMETTA_TEXTS stays defined for whoever includes
    // this header.
    PLUMETTA_TEXTS(PLUMETTA_TEXT_KEY)
#undef PLUMETTA_TEXT_KEY

protected:
    // Protected, so a set is made only through a subclass. The name given here is what
    // localeName() reports; nothing checks it against the language of the texts.
    explicit PlumettaText(QString localeName)
        : m_localeName(std::move(localeName))
    { }

private:
    // Set at construction and without a setter, so the reference handed out by localeName() stays
    // valid and unchanged for as long as the set lives.
    QString m_localeName;
};

// Can be instantiated only because the table gives it an override for every pure virtual method of
// the base; a key declared in the base by hand would leave both language classes abstract.
class PlumettaTextEn : public PlumettaText
{
public:
    PlumettaTextEn()
        : PlumettaText(QStringLiteral("en"))
    { }
// Takes the second column of a row. The u prefix makes the literal UTF-16, which keeps characters
// such as the degree sign in "Angle (°)" intact, and fromUtf16 reads up to the terminating zero.
// Each call builds a new QString, so a text fetched earlier does not change when another set is
// chosen later.
#define PLUMETTA_TEXT_EN(key, en, nl)                                                                                   \
    [[nodiscard]] QString key() const override { return QString::fromUtf16(en); }
    PLUMETTA_TEXTS(PLUMETTA_TEXT_EN)
#undef PLUMETTA_TEXT_EN
};

class PlumettaTextNl : public PlumettaText
{
public:
    PlumettaTextNl()
        : PlumettaText(QStringLiteral("nl"))
    { }
// Takes the third column of the same row. Keys stay separate even where the English agrees, since
// the Dutch may not: strokeCapSquare and clipModeSquare both read "Square" in English, but
// "Hoekig" and "Rechthoek" here.
#define PLUMETTA_TEXT_NL(key, en, nl)                                                                                   \
    [[nodiscard]] QString key() const override { return QString::fromUtf16(nl); }
    // A further language needs a further column in every row, a parameter for it in all three
    // helper macros, and a class like this one.
    PLUMETTA_TEXTS(PLUMETTA_TEXT_NL)
#undef PLUMETTA_TEXT_NL
};

// Thrown by lookupPlumettaText for a language other than English and Dutch.
class UnsupportedPlumettaLocale : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// Whether the canvas editor has texts for the locale's language ("en" or "nl"; old codes read as their current ones).
[[nodiscard]] bool isSupportedPlumettaLocale(const QLocale& locale);
// The set of the locale's language; throws UnsupportedPlumettaLocale for any other.
[[nodiscard]] const PlumettaText& lookupPlumettaText(const QLocale& locale);

} // namespace l10n
