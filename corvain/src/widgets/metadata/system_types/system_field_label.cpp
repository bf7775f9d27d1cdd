/*
 * Makes the label widget and the title text for system fields. The two functions are independent
 * of each other and keep no state. The label is a snapshot of the viewer at the time of the call,
 * so a later change of its state needs a new label.
 */
#include "widgets/metadata/system_types/system_field_label.h"

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

#include "core/mixins/zv_intl_mixin.h"

#include "pkg_widgets/display/zv_label.h"

ZVLabel* systemFieldLabel(const IMetadataViewerComponent& viewer, const QString& text, QString tooltip)
{
    ZVLabelOptions options;
    // The label takes functions for its texts. Both lambdas own their strings, so they stay valid
    // after the arguments are gone.
    options.tooltip = [tooltip = std::move(tooltip)] { return tooltip; };
    options.disabled = viewer.disabled();
    options.hidden = viewer.hidden();
    auto* label = new ZVLabel([text] { return text; }, ZVMetadataViewer::labelViewType(viewer.viewtype()), options);
    label->setObjectName(QStringLiteral("value"));
    return label;
}

QString systemFieldTitle(const QString& name, bool dutch)
{
    // Drops the first character without looking at it, so the name must carry its leading
    // underscore: "_loginTime" becomes "LoginTime". An empty name stays empty and ends at the
    // message lookup below.
    const QString bare = name.mid(1);
    const QString capitalised = bare.isEmpty() ? bare : bare.at(0).toUpper() + bare.mid(1);
    if (capitalised == QLatin1String("FileDrop"))
        return QStringLiteral("FileDrop");
    if (capitalised == QLatin1String("FileType"))
        return dutch ? QStringLiteral("Bestandstype") : QStringLiteral("Filetype");
    if (capitalised == QLatin1String("LoginTime"))
        return dutch ? QStringLiteral("Laatste login") : QStringLiteral("Last login");
    if (capitalised == QLatin1String("PersistTime"))
        return dutch ? QStringLiteral("Laatste bewerking") : QStringLiteral("Last modified");
    if (capitalised == QLatin1String("SystemDummy"))
        return {};
    // Names without a fixed title are looked up with the underscore still in place.
    return ZVIntlMixin::messageFromString(name);
}
