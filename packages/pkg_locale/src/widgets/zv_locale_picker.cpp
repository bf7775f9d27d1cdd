/*
 * Lets the user choose a locale from a combo box of flags and keeps that box in step with the
 * locale model. A user's pick goes to the model and then into the "userlocale" setting; a change
 * in the model comes back through syncToModel(), which only moves the selection. The ISO code
 * stored as item data links the two directions.
 */
#include "pkg_locale/widgets/zv_locale_picker.h"

#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_locale/widgets/zv_flags.h"

#include <pkg_core/interfaces/i_application.h>
#include <pkg_core/mixins/zv_tracer_mixin.h>
#include <pkg_core_vantle/utils/service_registry.h>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLocalePicker, "ZVLocalePicker")

namespace {

struct Country
{
    QString iso;
    QString name;
};

// The names are the same in both user-interface languages.
const Country kCountries[]
    = { { QStringLiteral("NL"), QStringLiteral("Nederlands") }, { QStringLiteral("US"), QStringLiteral("English") } };

} // namespace

ZVLocalePicker::ZVLocalePicker(ZVLocaleModel* model, bool compact, QWidget* parent)
    : QComboBox(parent)
    , m_model(model)
    , m_compact(compact)
{
    setObjectName(QStringLiteral("zvLocalePicker"));
    setIconSize(QSize(24, 16));
    for (const Country& country : kCountries) {
        addItem(QIcon(ZVFlags::pixmap(country.iso, iconSize(), devicePixelRatioF())),
            compact ? QString() : country.name, country.iso);
        // The tooltip carries the name in both modes; in compact mode it is the only place where
        // the name appears.
        setItemData(count() - 1, country.name, Qt::ToolTipRole);
    }
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    syncToModel();
    if (model)
        connect(model, &ZVLocaleModel::changed, this, &ZVLocalePicker::syncToModel);
    // activated comes from user picks only, not from setCurrentIndex(), so syncToModel() cannot
    // set off another write to the model and the setting.
    connect(this, &QComboBox::activated, this, &ZVLocalePicker::onValuePicked);
}

void ZVLocalePicker::syncToModel()
{
    if (!m_model)
        return;
    const int index = findData(m_model->country());
    // findData() gives -1 for a country without an entry; the present selection then stays.
    if (index >= 0 && index != currentIndex())
        setCurrentIndex(index);
}

void ZVLocalePicker::onValuePicked(int index)
{
    const QString iso = itemData(index).toString();
    ZVTracerMixin::trace(lcLocalePicker(), iso);
    const QString code = iso == QLatin1String("NL") ? QStringLiteral("nl_NL") : QStringLiteral("en_US");
    if (m_model)
        m_model->setLocale(code);
    if (auto* application = ServiceRegistry::find<IApplication>())
        (void)application->setCookie(QStringLiteral("userlocale"), code);
}
