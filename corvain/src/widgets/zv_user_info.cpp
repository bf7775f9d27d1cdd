/*
 * Shows the session user's name above a short line of group names, and registers the widget with
 * the widget factory under "zv-user-info". Both texts come from the ZVApiUserModel in the service
 * registry: its changed signal runs rebuild(), which refreshes the name and works out the group
 * line and its tooltip together. Without a user both are empty.
 */
#include "widgets/zv_user_info.h"

#include "core/factories/zv_widget_factory.h"

#include <pkg_core_vantle/enums/view_type.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/display/zv_tooltip.h>

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The constant exists for its initialiser, which registers the creator during static
// initialisation, before any widget is asked for by name.
const bool zvUserInfoRegistered = ZVWidgetFactory::registerCreator(
    QStringLiteral("zv-user-info"), [](const QString& key, const std::optional<JsonObjectV2>&) -> QWidget* {
        auto* info = new ZVUserInfo;
        if (!key.isEmpty())
            info->setObjectName(key);
        return info;
    });

QStringList groupNames()
{
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    if (!user)
        return {};
    QStringList names = user->prettyUserGroups().values();
    // A set has no order of its own; sorted, the first name shown is the same at every build.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // Case is ignored, so "admins" comes before "Users"; a plain comparison would put the
        // capital first.
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

} // namespace

ZVUserInfo::ZVUserInfo(QWidget* parent)
    : QWidget(parent)
{
    Q_UNUSED(zvUserInfoRegistered);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignCenter);
    m_name = new ZVLabel([] {
        const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
        return user ? user->userName() : QString();
    },
        ViewType::form, {}, this);
    m_name->setObjectName(QStringLiteral("userName"));
    layout->addWidget(m_name, 0, Qt::AlignHCenter);
    m_groups = new QLabel(this);
    m_groups->setObjectName(QStringLiteral("userGroups"));
    m_groups->setTextFormat(Qt::PlainText);
    QFont font = m_groups->font();
    font.setItalic(true);
    font.setPointSizeF(11);
    m_groups->setFont(font);
    // The tooltip text is asked for through the function, so rebuild() only has to change the
    // string.
    ZVTooltip::install(m_groups, [this] { return m_groupsTooltip; });
    layout->addWidget(m_groups, 0, Qt::AlignHCenter);
    // The model must be registered by now, since the connection is made only here.
    if (ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>())
        connect(user, &ZVApiUserModel::changed, this, &ZVUserInfo::rebuild);
    rebuild();
}

void ZVUserInfo::rebuild()
{
    m_name->refresh();
    const QStringList names = groupNames();
    // Editors and Admins give the line "Admins, ..." and the tooltip "Admins, Editors"; a single
    // group is shown in full and needs no tooltip.
    m_groupsTooltip = names.size() >= 2 ? names.join(QStringLiteral(", ")) : QString();
    m_groups->setText(names.isEmpty() ? QString()
            : names.size() == 1      ? names.first()
                                     : names.first() + QStringLiteral(", ..."));
    m_groups->setVisible(!names.isEmpty());
}

QString ZVUserInfo::groupsText() const
{
    return m_groups->text();
}

QString ZVUserInfo::groupsTooltip() const
{
    return m_groupsTooltip;
}

QString ZVUserInfo::userNameText() const
{
    return m_name->shownText();
}
