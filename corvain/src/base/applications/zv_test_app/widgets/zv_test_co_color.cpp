/*
 * Shows colour controls that share one hex text and one colour table. A control reports through a
 * lambda to its handler; a handler that accepts the choice stores it in _hex or _colorspace and
 * calls rebuild(), which makes the whole column anew from these two fields, so the controls agree
 * without knowing each other. State kept inside a control is lost on a rebuild, so whatever must
 * survive has to live in the page.
 */
#include "base/applications/zv_test_app/widgets/zv_test_co_color.h"

#include "widgets/color/zv_color.h"
#include "widgets/color/zv_color_combo_box.h"
#include "widgets/color/zv_color_matches.h"
#include "widgets/color/zv_color_palette.h"
#include "widgets/color/zv_color_popup.h"
#include "widgets/color/zv_color_range.h"
#include "widgets/color/zv_color_swatches.h"
#include "widgets/color/zv_color_table_name_combo_box.h"
#include "widgets/zv_form_field.h"

#include "pkg_core/mixins/zv_tracer_mixin.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVTestCoColor, "ZVTestCoColor")

namespace {

// The control at the left of its row, named by the key that makes it afresh.
QWidget* keyed(QWidget* control, const QString& key)
{
    // The key is only stored as a property on the control. rebuild() does not compare it: it
    // replaces the controls whether or not the key has changed.
    control->setProperty("valueKey", key);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addStretch(1);
    return row;
}

ZVFormField* field(const QString& label, QWidget* control, ZVFormFieldDividerLines lines = ZVFormFieldDividerLines::bottomOnly)
{
    auto* row = new ZVFormField([label] { return label; }, control, { .dividerLines = lines });
    row->setObjectName(label);
    return row;
}

} // namespace

ZVTestCoColor::ZVTestCoColor(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("ZVTestCoColor"));
    setFixedWidth(600);
    m_layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

const QStringList& ZVTestCoColor::swatchColors()
{
    // Built once on first use and shared by later calls. Each piece but the last ends with a
    // blank, because the literals are joined before the split; without it two codes would fuse
    // into one of twelve digits. The result has 24 entries.
    static const QStringList colors = QStringLiteral("F0F8FF FAEBD7 FFEFDB EEDFCC CDC0B0 8B8378 7FFFD4 76EEC6 458B74 "
                                                     "F0FFFF E0EEEE C1CDCD 838B8B F5F5DC FFE4C4 EED5B7 CDB79E 8B7D6B "
                                                     "000000 FFEBCD 0000FF 0000EE 00008B 8A2BE2")
                                          .split(u' ');
    return colors;
}

QString ZVTestCoColor::valueKey() const
{
    return _hex + QStringLiteral(", ") + ColorspaceHelper::name(_colorspace);
}

void ZVTestCoColor::_ON_ColorTableNameChanged(Colorspace colorspace)
{
    ZVTracerMixin::trace(lcZVTestCoColor(), ColorspaceHelper::name(colorspace));
    _colorspace = colorspace;
    rebuild();
}

void ZVTestCoColor::_ON_ColorClick()
{
    ZVTracerMixin::trace(lcZVTestCoColor());
}

void ZVTestCoColor::_ON_ColorChanged(const QString& hex)
{
    ZVTracerMixin::trace(lcZVTestCoColor(), hex);
    _hex = hex;
    rebuild();
}

void ZVTestCoColor::_ON_ColorMatchesChanged(const QString& hex)
{
    ZVTracerMixin::trace(lcZVTestCoColor(), hex);
    _hex = hex;
    rebuild();
}

void ZVTestCoColor::_ON_ColorSwatchesChanged(const QString& hex)
{
    ZVTracerMixin::trace(lcZVTestCoColor(), hex);
    _hex = hex;
    rebuild();
}

// Leaves _hex alone and does not rebuild, so the range or palette that is reporting stays in place
// while its values keep coming.
void ZVTestCoColor::printReported(const QString& hex)
{
    ZVTracerMixin::trace(lcZVTestCoColor(), hex);
    qDebug().noquote() << hex;
}

// Runs first from the constructor, when m_content is still null, and again after each stored
// change. There is no test for an equal value: choosing the same colour again also makes a new
// column.
void ZVTestCoColor::rebuild()
{
    if (m_content) {
        // A control of the old column may be the one that reported the change.
        m_content->hide();
        // Deletion waits for the event loop, so a control whose callback is still running is not
        // destroyed under it. Until then the hidden column takes no room, as a layout skips hidden
        // widgets.
        m_content->deleteLater();
    }
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("colorRows"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString key = valueKey();

    auto* tables = new ZVColorTableNameComboBox(_colorspace, [this](Colorspace chosen) { _ON_ColorTableNameChanged(chosen); });
    tables->setObjectName(QStringLiteral("colorTableName"));
    column->addWidget(field(QStringLiteral("color table name"), tables));

    auto* viewer = new ZVColor(_hex, 42, 31.5, true, false, [this] { _ON_ColorClick(); });
    viewer->setObjectName(QStringLiteral("colorViewer"));
    column->addWidget(field(QStringLiteral("color viewer"), viewer, ZVFormFieldDividerLines::both));

    auto* combo = new ZVColorComboBox(_colorspace, _hex, [this](const QString& hex) { _ON_ColorChanged(hex); });
    combo->setObjectName(QStringLiteral("colorComboBox"));
    column->addWidget(field(QStringLiteral("color combo box"), keyed(combo, key)));

    auto* popup = new ZVColorPopup(_colorspace, _hex, [this](const QString& hex) { _ON_ColorChanged(hex); });
    popup->setObjectName(QStringLiteral("colorPopup"));
    column->addWidget(field(QStringLiteral("color popup"), keyed(popup, key)));

    auto* range = new ZVColorRange(_hex, 215, [this](const QString& hex) { _ON_ColorRangeChanged(hex); },
        [this](const QString& hex) { _ON_ColorRangeChanging(hex); });
    range->setObjectName(QStringLiteral("colorRange"));
    range->setFixedHeight(20);
    column->addWidget(field(QStringLiteral("color range"), keyed(range, key)));

    auto* palette = new ZVColorPalette(_hex, 215, [this](const QString& hex) { _ON_ColorPaletteChanged(hex); },
        [this](const QString& hex) { _ON_ColorPaletteChanging(hex); });
    palette->setObjectName(QStringLiteral("colorPalette"));
    palette->setFixedHeight(60);
    column->addWidget(field(QStringLiteral("color palette"), keyed(palette, key)));

    // matchesCount is 430 / 52 = 8 in whole numbers, times 4, so 32 matches are asked for.
    auto* matches = new ZVColorMatches(_hex, _colorspace, matchesCount, matchesWidth,
        [this](const QString& hex) { _ON_ColorMatchesChanged(hex); });
    matches->setObjectName(QStringLiteral("colorMatches"));
    column->addWidget(field(QStringLiteral("color matches"), keyed(matches, key)));

    auto* swatches = new ZVColorSwatches(swatchColors(), matchesWidth, _hex, false,
        [this](const QString& hex) { _ON_ColorSwatchesChanged(hex); });
    swatches->setObjectName(QStringLiteral("colorSwatches"));
    column->addWidget(field(QStringLiteral("color swatches"), keyed(swatches, key)));

    m_layout->addWidget(content);
    // A child added to a page that is already on screen starts hidden, so it is shown here without
    // delay.
    content->show();
    m_content = content;
}
