/*
 * Edits a sorted list of distinct decimals through one field and a row of tags. Pressing a tag
 * puts its value into the field and marks it as picked; Enter swaps the picked value for the typed
 * one and drops the pick. Tags carry only text, so values are matched to them through tagText().
 * m_values is the list itself, and a change to it is followed by both a redraw of the tags and a
 * report to the owner.
 */
#include "widgets/input/zv_float_array_input.h"

#include "widgets/input/zv_float_input.h"

#include <pkg_core/mixins/zv_tracer_mixin.h>
#include <pkg_core/vo/json_object_v2.h>
#include <pkg_widgets/third_party/simple_tags/zv_simple_tags.h>

#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcZVFloatArrayInput, "ZVFloatArrayInput")

namespace {

// std::unique drops only equal neighbours, so the sort has to come first: 2.5, 1, 2.5 becomes 1,
// 2.5, 2.5 and then 1, 2.5.
QList<double> distinctSorted(QList<double> values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

std::optional<double> readDecimal(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

ZVFloatArrayInput::ZVFloatArrayInput(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_values(distinctSorted(m_options.values))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_edit = new ZVFloatInput({ .defaultValue = m_selected,
        .hint = [] { return QStringLiteral("--"); },
        .onChanged = [this](const QString& text) { _ON_EditChange(text); },
        .onSubmitted = [this] { _ON_EditEnter(); },
        .minimum = 0,
        .maximum = m_options.maximum });
    column->addWidget(m_edit);
    m_tags = new ZVSimpleTags({},
        { .onTagPress = [this](const QString& tag) { _ON_TagPress(tag); },
            .onTagDoubleTap = [this](const QString& tag) { _ON_TagDoubleTap(tag); },
            .onTagLongPress = [this](const QString& tag) { _ON_TagLongPress(tag); },
            .onTagIconPress = [this](const QString& tag) { _ON_IconPress(tag); } },
        ZVIcons::close);
    column->addWidget(m_tags);
    redraw();
}

QString ZVFloatArrayInput::tagText(double value)
{
    return JsonObjectV2::realToText(value);
}

// Text that is no number, such as an emptied field, falls back to the picked value, or to 0 if
// that can't be read either: with 1.5 picked, emptying the field makes the value 1.5 again.
void ZVFloatArrayInput::_ON_EditChange(const QString& text)
{
    m_value = readDecimal(text).value_or(readDecimal(m_selected).value_or(0.0));
}

void ZVFloatArrayInput::_ON_EditEnter()
{
    ZVTracerMixin::trace(lcZVFloatArrayInput(), m_selected + QStringLiteral(" -> ") + tagText(m_value));
    const QString replaced = m_selected;
    m_values.removeIf([&replaced](double v) { return tagText(v) == replaced; });
    m_values.append(m_value);
    // The new value may equal one already in the list or belong further up: with 1.5 and 2.5,
    // replacing 1.5 by 2.5 leaves a single 2.5.
    m_values = distinctSorted(m_values);
    m_selected = QString::fromLatin1(noneSelected);
    writeField(m_selected);
    m_edit->lineEdit()->setFocus(Qt::OtherFocusReason);
    redraw();
    report();
}

void ZVFloatArrayInput::_ON_TagPress(const QString& tag)
{
    ZVTracerMixin::trace(lcZVFloatArrayInput(), tag);
    m_selected = tag;
    // The picked value stands until something else is typed, so Enter alone keeps it.
    m_value = readDecimal(tag).value_or(m_value);
    redraw();
    writeField(tag);
    m_edit->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void ZVFloatArrayInput::_ON_TagDoubleTap(const QString& tag)
{
    ZVTracerMixin::trace(lcZVFloatArrayInput(), tag);
}

void ZVFloatArrayInput::_ON_TagLongPress(const QString& tag)
{
    ZVTracerMixin::trace(lcZVFloatArrayInput(), tag);
}

void ZVFloatArrayInput::_ON_IconPress(const QString& tag)
{
    ZVTracerMixin::trace(lcZVFloatArrayInput(), tag);
    m_values.removeIf([&tag](double v) { return tagText(v) == tag; });
    report();
    redraw();
}

void ZVFloatArrayInput::writeField(const QString& text)
{
    m_edit->setText(text);
}

void ZVFloatArrayInput::report()
{
    // The owner gets its own list, so a handler that leads to another edit here does not see its
    // argument change.
    if (m_options.onChanged)
        m_options.onChanged(QList<double>(m_values));
}

void ZVFloatArrayInput::redraw()
{
    QStringList texts;
    for (double value : std::as_const(m_values))
        texts.append(tagText(value));
    m_tags->setContent(texts);
}
