/*
 * Defines each standard button as a fixed look and a constructor that hands it to the base with
 * the caller's options. Each look is a function-local static, built on the first call and shared
 * from then on; the base copies it, so no button alters the shared one. Constructors without a
 * tooltip parameter pass an empty function, which leaves the look's own tooltip rule in force.
 * Only the slide-out button changes its look after construction, through setLook().
 */
#include "widgets/buttons/zv_labelled_buttons.h"

namespace {

using Look = ZVLabelledButtonLook;

// The look copies a colour defined in another source file, and C++ fixes no order for initialising
// such objects across files. Building it on the first call, not at namespace scope, lets a button
// made after start-up find the colour set.
const Look& applyButtonLook()
{
    static const Look look { ZVIcons::check, ZVLabelledButton::green, QStringLiteral("Apply"), QStringLiteral("Toepassen"),
        Look::Tooltip::builtIn, QStringLiteral("Apply changes"), QStringLiteral("Aanpassingen toepassen") };
    return look;
}

const Look& cancelButtonLook()
{
    static const Look look { ZVIcons::close, ZVLabelledButton::red, QStringLiteral("Cancel"), QStringLiteral("Annuleren"),
        Look::Tooltip::builtIn, QStringLiteral("Cancel changes"), QStringLiteral("Aanpassingen annuleren") };
    return look;
}

// The tooltip repeats the label, so the two tooltip texts are left empty and are not read.
const Look& clearButtonLook()
{
    static const Look look { ZVIcons::trash, ZVLabelledButton::green, QStringLiteral("Clear"), QStringLiteral("Wissen"),
        Look::Tooltip::label };
    return look;
}

// Cancel, Close and No have the same icon and colour. When the label is hidden only the tooltip
// tells them apart, here "Close window" against "Cancel changes" and "No".
const Look& closeButtonLook()
{
    static const Look look { ZVIcons::close, ZVLabelledButton::red, QStringLiteral("Close"), QStringLiteral("Sluiten"),
        Look::Tooltip::builtIn, QStringLiteral("Close window"), QStringLiteral("Venster sluiten") };
    return look;
}

// Has the same icon and colour as Move, so a button without its label depends on the tooltip to be
// told from it.
const Look& copyButtonLook()
{
    static const Look look { ZVIcons::moveCopy, ZVLabelledButton::green, QStringLiteral("Copy"), QStringLiteral("Kopiëren"),
        Look::Tooltip::label };
    return look;
}

const Look& duplicatesButtonLook()
{
    static const Look look { ZVIcons::duplicate, ZVLabelledButton::green, QStringLiteral("Duplicates"), QStringLiteral("Dubbelen"),
        Look::Tooltip::label };
    return look;
}

// Has the same icon and colour as Process; only the texts differ.
const Look& executeButtonLook()
{
    static const Look look { ZVIcons::settings, ZVLabelledButton::green, QStringLiteral("Execute"), QStringLiteral("Uitvoeren"),
        Look::Tooltip::label };
    return look;
}

// The enumerator ends in an underscore because export is a reserved word in C++.
const Look& exportButtonLook()
{
    static const Look look { ZVIcons::export_, ZVLabelledButton::green, QStringLiteral("Export"), QStringLiteral("Exporteren"),
        Look::Tooltip::label };
    return look;
}

const Look& importButtonLook()
{
    static const Look look { ZVIcons::import_, ZVLabelledButton::green, QStringLiteral("Import"), QStringLiteral("Importeren"),
        Look::Tooltip::label };
    return look;
}

// Has the icon of Import but no tooltip of its own: unless the caller gives one, tooltipText() is
// empty, and without showLabel the button then shows no text to tell it from Import.
const Look& loadButtonLook()
{
    static const Look look { ZVIcons::import_, ZVLabelledButton::green, QStringLiteral("Load"), QStringLiteral("Ophalen"),
        Look::Tooltip::none };
    return look;
}

const Look& moveButtonLook()
{
    static const Look look { ZVIcons::moveCopy, ZVLabelledButton::green, QStringLiteral("Move"), QStringLiteral("Verplaatsen"),
        Look::Tooltip::label };
    return look;
}

const Look& noButtonLook()
{
    static const Look look { ZVIcons::close, ZVLabelledButton::red, QStringLiteral("No"), QStringLiteral("Nee"),
        Look::Tooltip::label };
    return look;
}

const Look& overwriteButtonLook()
{
    static const Look look { ZVIcons::overwrite, ZVLabelledButton::green, QStringLiteral("Overwrite"), QStringLiteral("Overschrijven"),
        Look::Tooltip::label };
    return look;
}

// As with Load, the tooltip is left to the caller; the label text does not stand in for it.
const Look& pasteButtonLook()
{
    static const Look look { ZVIcons::paste, ZVLabelledButton::green, QStringLiteral("Paste"), QStringLiteral("Plakken"),
        Look::Tooltip::none };
    return look;
}

const Look& processButtonLook()
{
    static const Look look { ZVIcons::settings, ZVLabelledButton::green, QStringLiteral("Process"), QStringLiteral("Verwerken"),
        Look::Tooltip::label };
    return look;
}

const Look& refreshButtonLook()
{
    static const Look look { ZVIcons::refresh, ZVLabelledButton::green, QStringLiteral("Refresh"), QStringLiteral("Verversen"),
        Look::Tooltip::label };
    return look;
}

const Look& renameButtonLook()
{
    static const Look look { ZVIcons::rename, ZVLabelledButton::green, QStringLiteral("Rename"), QStringLiteral("Nieuwe naam"),
        Look::Tooltip::label };
    return look;
}

const Look& saveButtonLook()
{
    static const Look look { ZVIcons::save, ZVLabelledButton::green, QStringLiteral("Save"), QStringLiteral("Opslaan"),
        Look::Tooltip::builtIn, QStringLiteral("Save changes"), QStringLiteral("Aanpassingen opslaan") };
    return look;
}

const Look& skipButtonLook()
{
    static const Look look { ZVIcons::skip, ZVLabelledButton::green, QStringLiteral("Skip"), QStringLiteral("Overslaan"),
        Look::Tooltip::label };
    return look;
}

const Look& undoButtonLook()
{
    static const Look look { ZVIcons::undo, ZVLabelledButton::green, QStringLiteral("Undo"), QStringLiteral("Ongedaan maken"),
        Look::Tooltip::label };
    return look;
}

// The green here does not reach a ZVValidateButton, whose constructor replaces it with its colour
// parameter. To change the default colour, change the default argument in the header.
const Look& validateButtonLook()
{
    static const Look look { ZVIcons::validate, ZVLabelledButton::green, QStringLiteral("Validate"), QStringLiteral("Valideren"),
        Look::Tooltip::builtIn, QStringLiteral("Validate data form"), QStringLiteral("Valideer formulier") };
    return look;
}

// As with Validate, the constructor's colour replaces this green. The icon is the one Apply has.
const Look& yesButtonLook()
{
    static const Look look { ZVIcons::check, ZVLabelledButton::green, QStringLiteral("Yes"), QStringLiteral("Ja"),
        Look::Tooltip::label };
    return look;
}

// Takes the look by value, so the shared static keeps its colour: a red Validate button does not
// turn the next one red.
Look withColor(Look look, const QColor& color)
{
    look.color = color;
    return look;
}

// The look names what a press offers, not the present state: an expanded panel gets "Contract
// window", a narrow one "Expand window". Both looks are statics, so the returned reference stays
// valid.
const Look& expandLook(bool expanded)
{
    static const Look expand { ZVIcons::expand, ZVLabelledButton::green, QStringLiteral("Expand"),
        QStringLiteral("Breder"), Look::Tooltip::builtIn, QStringLiteral("Expand window"),
        QStringLiteral("Groter venster") };
    // "Smaller" is the Dutch word for narrower, the counterpart of "Breder" above, and not English
    // text left in the Dutch place.
    static const Look contract { ZVIcons::contract, ZVLabelledButton::green, QStringLiteral("Contract"),
        QStringLiteral("Smaller"), Look::Tooltip::builtIn, QStringLiteral("Contract window"),
        QStringLiteral("Kleiner venster") };
    return expanded ? contract : expand;
}

} // namespace

// An empty tooltip function counts as none in the base, so "Apply changes" or its Dutch text is
// used then.
ZVApplyButton::ZVApplyButton(Options options, TextFn tooltip, QWidget* parent)
    : ZVLabelledButton(applyButtonLook(), std::move(options), std::move(tooltip), parent)
{ }

ZVCancelButton::ZVCancelButton(Options options, TextFn tooltip, QWidget* parent)
    : ZVLabelledButton(cancelButtonLook(), std::move(options), std::move(tooltip), parent)
{ }

ZVClearButton::ZVClearButton(Options options, QWidget* parent)
    : ZVLabelledButton(clearButtonLook(), std::move(options), {}, parent)
{ }

ZVCloseButton::ZVCloseButton(Options options, QWidget* parent)
    : ZVLabelledButton(closeButtonLook(), std::move(options), {}, parent)
{ }

ZVCopyButton::ZVCopyButton(Options options, QWidget* parent)
    : ZVLabelledButton(copyButtonLook(), std::move(options), {}, parent)
{ }

ZVDuplicatesButton::ZVDuplicatesButton(Options options, QWidget* parent)
    : ZVLabelledButton(duplicatesButtonLook(), std::move(options), {}, parent)
{ }

ZVExecuteButton::ZVExecuteButton(Options options, QWidget* parent)
    : ZVLabelledButton(executeButtonLook(), std::move(options), {}, parent)
{ }

ZVExportButton::ZVExportButton(Options options, QWidget* parent)
    : ZVLabelledButton(exportButtonLook(), std::move(options), {}, parent)
{ }

ZVImportButton::ZVImportButton(Options options, QWidget* parent)
    : ZVLabelledButton(importButtonLook(), std::move(options), {}, parent)
{ }

// The look has no tooltip, so the one passed here is the only one the button can have.
ZVLoadButton::ZVLoadButton(Options options, TextFn tooltip, QWidget* parent)
    : ZVLabelledButton(loadButtonLook(), std::move(options), std::move(tooltip), parent)
{ }

ZVMoveButton::ZVMoveButton(Options options, QWidget* parent)
    : ZVLabelledButton(moveButtonLook(), std::move(options), {}, parent)
{ }

ZVNoButton::ZVNoButton(Options options, QWidget* parent)
    : ZVLabelledButton(noButtonLook(), std::move(options), {}, parent)
{ }

ZVOverwriteButton::ZVOverwriteButton(Options options, QWidget* parent)
    : ZVLabelledButton(overwriteButtonLook(), std::move(options), {}, parent)
{ }

ZVPasteButton::ZVPasteButton(Options options, TextFn tooltip, QWidget* parent)
    : ZVLabelledButton(pasteButtonLook(), std::move(options), std::move(tooltip), parent)
{ }

ZVProcessButton::ZVProcessButton(Options options, QWidget* parent)
    : ZVLabelledButton(processButtonLook(), std::move(options), {}, parent)
{ }

ZVRefreshButton::ZVRefreshButton(Options options, QWidget* parent)
    : ZVLabelledButton(refreshButtonLook(), std::move(options), {}, parent)
{ }

ZVRenameButton::ZVRenameButton(Options options, QWidget* parent)
    : ZVLabelledButton(renameButtonLook(), std::move(options), {}, parent)
{ }

ZVSaveButton::ZVSaveButton(Options options, TextFn tooltip, QWidget* parent)
    : ZVLabelledButton(saveButtonLook(), std::move(options), std::move(tooltip), parent)
{ }

ZVSkipButton::ZVSkipButton(Options options, QWidget* parent)
    : ZVLabelledButton(skipButtonLook(), std::move(options), {}, parent)
{ }

ZVUndoButton::ZVUndoButton(Options options, QWidget* parent)
    : ZVLabelledButton(undoButtonLook(), std::move(options), {}, parent)
{ }

// The base copies the recoloured look, so the temporary made here need not outlive the call.
ZVValidateButton::ZVValidateButton(Options options, const QColor& color, QWidget* parent)
    : ZVLabelledButton(withColor(validateButtonLook(), color), std::move(options), {}, parent)
{ }

ZVYesButton::ZVYesButton(Options options, const QColor& color, QWidget* parent)
    : ZVLabelledButton(withColor(yesButtonLook(), color), std::move(options), {}, parent)
{ }

// The base is built before m_expanded is set, so the look must be chosen from the parameter and
// not from the member.
ZVExpandContractSlideoutButton::ZVExpandContractSlideoutButton(bool expanded, Options options, QWidget* parent)
    : ZVLabelledButton(expandLook(expanded), std::move(options), {}, parent)
    , m_expanded(expanded)
{ }

// Nothing in this class calls it on a press: the owner of the panel has to, or the icon and texts
// keep offering the action just done.
void ZVExpandContractSlideoutButton::setExpanded(bool expanded)
{
    // An unchanged flag skips the new look and the refresh that comes with it.
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    setLook(expandLook(expanded));
}
