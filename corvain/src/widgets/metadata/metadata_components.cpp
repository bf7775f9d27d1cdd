#include "widgets/metadata/metadata_components.h"

#include "core/metadata/input_types.h"

#include <QLayout>
#include <QWidget>

namespace MetadataComponents {

namespace {

bool registerFor(const QString& inputType, bool editor, Make make)
{
    const IMetadataType* type = InputTypes::instance().find(inputType);
    if (!type)
        return false;
    return registerTag(editor ? type->inputTagName() : type->viewerTagName(), std::move(make));
}

} // namespace

bool registerEditor(const QString& inputType, Make make)
{
    return registerFor(inputType, true, std::move(make));
}

bool registerViewer(const QString& inputType, Make make)
{
    return registerFor(inputType, false, std::move(make));
}

bool registerTag(const QString& tag, Make make)
{
    if (tag.isEmpty() || !make)
        return false;
    return ZVWidgetFactory::registerCreator(tag, std::move(make));
}

void replaceContent(QLayout* layout, QPointer<QWidget>& current, QWidget* next)
{
    if (current) {
        layout->removeWidget(current);
        delete current;
    }
    current = next;
    if (!next)
        return;
    layout->addWidget(next);
    showAdded(layout, next);
}

void showAdded(QLayout* layout, QWidget* added)
{
    // Qt shows a widget added to a shown parent only from the event loop, and a hidden one has no size in the
    // layout and takes no keys: a list row that places its cells now (the rows of the next page) would give the
    // component no room, and Tab pressed before the loop comes round would pass over a form just built.
    const bool hiddenOnPurpose = added->testAttribute(Qt::WA_WState_ExplicitShowHide) && added->isHidden();
    if (QWidget* owner = layout->parentWidget(); owner && owner->isVisible() && !hiddenOnPurpose)
        added->show();
}

JsonObjectV2 asParameters(const JsonMapPtr& map)
{
    return JsonObjectV2(JsonValue(map ? map : std::make_shared<JsonMap>()));
}

} // namespace MetadataComponents
