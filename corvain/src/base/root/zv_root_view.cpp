#include "base/root/zv_root_view.h"

#include "core/models/zv_user_model.h"
#include "customer/zv_edition_scaffold.h"
#include "core/util/text_utilities.h"

#include "pkg_core/platform/process_heap.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/third_party/modals/modals.h"

#include <QThreadPool>
#include <QVBoxLayout>

namespace {

QString nameOrDefault(const QString& customerName)
{
    return customerName.isEmpty() ? QStringLiteral("default") : customerName;
}

} // namespace

ZVRootView::ZVRootView(QWidget* parent)
    : QWidget(parent)
    , m_user(&ReadContext::read<ZVUserModel>(parent))
    , m_locale(&ReadContext::read<ZVLocaleModel>(parent))
{
    setObjectName(QStringLiteral("rootView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(m_user, &ZVApiUserModel::changed, this, &ZVRootView::rebuild);
    connect(m_locale, &ZVChangeNotifier::changed, this, &ZVRootView::rebuild);
    m_settled.setSingleShot(true);
    m_settled.setInterval(2000);
    connect(&m_settled, &QTimer::timeout, this, [] { QThreadPool::globalInstance()->start(releaseFreedHeap); });
    rebuild();
}

QString ZVRootView::scaffoldTag(const QString& customerName)
{
    return (QStringLiteral("zv-") + camelCaseToDashCase(nameOrDefault(customerName)) + QStringLiteral("-scaffold"))
        .toLower();
}

QString ZVRootView::scaffoldKey(const QString& customerName)
{
    return QStringLiteral("scaffold-") + nameOrDefault(customerName);
}

void ZVRootView::rebuild()
{
    if (!m_user || !m_locale)
        return;
    const QString customerName = m_user->customerName();
    const QString key = scaffoldKey(customerName);
    // Another key is another customer: its scaffold is built new instead of updating the old one.
    if (key != m_key || !m_scaffold) {
        if (m_scaffold) {
            // The change may come from a handler inside the old scaffold (a logout, a customer switch) that goes on
            // after it; the old one goes once that handler has returned. Its anchors are released now, so that
            // the new scaffold's controls can take their tags.
            if (auto* edition = qobject_cast<ZVEditionScaffold*>(m_scaffold))
                edition->retire();
            releaseModalAnchors(m_scaffold);
            layout()->removeWidget(m_scaffold);
            m_scaffold->hide();
            m_scaffold->deleteLater();
        }
        m_key = key;
        m_scaffold = m_factory.create(scaffoldTag(customerName), key, QString::fromLatin1(fallbackScaffold));
        if (m_scaffold) {
            m_scaffold->setParent(this);
            layout()->addWidget(m_scaffold);
        }
    }
    if (m_scaffold)
        m_scaffold->setLocale(m_locale->localeObject());
    m_settled.start();
    emit rebuilt();
}
