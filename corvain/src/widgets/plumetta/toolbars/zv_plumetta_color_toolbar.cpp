/*
 * Offers one colour choice through three linked controls and hands the result back through a
 * future. Picks in the popup and in the swatches both end in _ON_ColorChanged, which parses the
 * hex text and emits picked. A choice in the table chooser picks nothing: it moves the popup to
 * that table and opens it. chooseInSheet wraps the toolbar in a modal route and completes the
 * future when that route closes.
 */
#include "widgets/plumetta/toolbars/zv_plumetta_color_toolbar.h"

#include "widgets/color/zv_color_popup.h"
#include "widgets/color/zv_color_swatches.h"
#include "widgets/color/zv_color_table_name_combo_box.h"
#include "widgets/zv_modal_route.h"

#include "pkg_colors/color/colors.h"
#include "pkg_core_vantle/extensions/color_extension.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPromise>
#include <QTimer>

namespace {

QFrame* toolbarSeparator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setStyleSheet(QStringLiteral("color: #BDBDBD;"));
    return line;
}

} // namespace

ZVPlumettaColorToolbar::ZVPlumettaColorToolbar(std::optional<QColor> color, QStringList usedColors, QWidget* parent)
    : QWidget(parent)
    , _hex(color ? ColorExtension::toHtmlHex(*color) : QStringLiteral("000000"))
{
    setObjectName(QStringLiteral("plumettaColorToolbar"));
    setAutoFillBackground(true);
    // Must precede the controls below, which are built with _colorspace. A hex value found in no
    // table leaves the default, Colorspace::Named; without a colour the lookup runs on black,
    // "000000".
    if (const ColorTable* table = hex2table(_hex))
        _colorspace = table->value();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addStretch();
    m_tables = new ZVColorTableNameComboBox(_colorspace, [this](Colorspace space) { _ON_ColorspaceChanged(space); }, this);
    layout->addWidget(m_tables);
    layout->addWidget(toolbarSeparator(this));
    m_popup = new ZVColorPopup(_colorspace, _hex, [this](const QString& hex) { _ON_ColorChanged(hex); }, this);
    layout->addWidget(m_popup);
    layout->addWidget(toolbarSeparator(this));
    m_swatches = new ZVColorSwatches(
        usedColors, 504, _hex, true, [this](const QString& hex) { _ON_SelectionFromSwatch(hex); }, this);
    layout->addWidget(m_swatches);
    layout->addStretch();
}

void ZVPlumettaColorToolbar::_ON_ColorChanged(const QString& hex)
{
    QColor colour;
    try {
        colour = ColorExtension::fromHex(hex);
    } catch (const std::invalid_argument&) {
        // Text that does not parse as a colour emits nothing, so the sheet stays open.
        return;
    }
    emit picked(colour);
}

void ZVPlumettaColorToolbar::_ON_ColorspaceChanged(Colorspace colorspace)
{
    _colorspace = colorspace;
    update();
    // The chooser opens on the same colour in the new table, once the choice's own redraw is done.
    QTimer::singleShot(0, this, [this] {
        // The call comes from the event loop, by which time the popup may be gone; the QPointer
        // then reads null.
        if (!m_popup)
            return;
        m_popup->setColorspace(_colorspace);
        m_popup->setHex(_hex);
        m_popup->open();
    });
}

QFuture<std::optional<QColor>> ZVPlumettaColorToolbar::chooseInSheet(
    QWidget* host, std::optional<QColor> color, const QStringList& usedColors)
{
    auto promise = std::make_shared<QPromise<std::optional<QColor>>>();
    promise->start();
    auto* toolbar = new ZVPlumettaColorToolbar(color, usedColors);
    ZVModalRoute::Options options;
    options.barrierColor = QColor::fromRgba(0x80000000);
    ZVModalRoute* route = ZVModalRoute::open(host, toolbar, options);
    // A pick is only stored here and the route dismissed. The closed handler alone delivers the
    // result, so a pick and a plain close finish the promise by the same path.
    auto chosen = std::make_shared<std::optional<QColor>>();
    connect(toolbar, &ZVPlumettaColorToolbar::picked, route, [route, chosen](const QColor& picked) {
        *chosen = picked;
        route->dismiss();
    });
    connect(route, &ZVModalRoute::closed, route, [promise, chosen, color] {
        promise->addResult(chosen->has_value() ? *chosen : color);
        promise->finish();
    });
    return promise->future();
}
