#include "base/desktop/footer/zv_about.h"

#include "base/desktop/footer/zv_footer_texts.h"
#include "base/desktop/zv_build_version.h"
#include "base/desktop/zv_keyed_creator.h"
#include "core/util/license_registry.h"

#include <pkg_core_vantle/extensions/focus_return.h>
#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_widgets/display/zv_focus_ring.h>
#include <pkg_widgets/display/zv_tooltip.h>

#include <QImageReader>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

Q_LOGGING_CATEGORY(lcZVAbout, "ZVAbout", QtWarningMsg)

namespace {

QString licenseText()
{
    QStringList parts;
    for (const LicenseEntry& entry : LicenseRegistry::licenses())
        parts << entry.packages.join(QStringLiteral(", ")) + QStringLiteral("\n\n")
                + entry.paragraphs.join(QStringLiteral("\n\n"));
    return parts.join(QStringLiteral("\n\n\u2014\n\n"));
}

// Read as the PNG it is: a reader left to find the format itself first loads every image plug-in to ask each,
// and the login screen would map them all for this one picture.
QPixmap logo()
{
    QImageReader reader(QString::fromLatin1(ZVAbout::logoAsset), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

ZVAbout::ZVAbout(QWidget* parent)
    : QWidget(parent)
    , m_logo(logo())
{
    setObjectName(QStringLiteral("about"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    const int width = m_logo.isNull() || m_logo.height() == 0 ? 22 : m_logo.width() * 22 / m_logo.height();
    setFixedSize(width, 22);
    ZVTooltip::install(this, [this] { return tooltip(); });
}

QWidget* ZVAbout::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return zvCreateKeyed<ZVAbout>(key, parameters);
}

QString ZVAbout::tooltip() const
{
    return ZVFooterTexts::pick(this, QStringLiteral("About CVL 4.0..."), QStringLiteral("Over CVL 4.0..."));
}

QString ZVAbout::description(bool dutch)
{
    const QStringList lines = dutch
        ? QStringList { QStringLiteral("Carvelle is een gebruiksvriendelijke"),
              QStringLiteral("multimediale cockpit om alle denkbare uitingen"),
              QStringLiteral("in print, point of sale, sign, social media, instore of"),
              QStringLiteral("dataontsluiting te vervaardigen, beheren of te delen.") }
        : QStringList { QStringLiteral("Carvelle is a user-friendly multimedia cockpit"),
              QStringLiteral("for every conceivable expression in print, point of sale, sign,"),
              QStringLiteral("social media, instore or to manufacture, manage or share data.") };
    return lines.join(QLatin1Char('\n'));
}

QString ZVAbout::versionText()
{
    return ZVBuildVersion::buildStamp() + QStringLiteral(", ") + ZVBuildVersion::revision();
}

QMessageBox* ZVAbout::openDialog()
{
    qCInfo(lcZVAbout) << "About box opened";
    const bool dutch = ZVFooterTexts::isDutch(this);
    auto* box = new QMessageBox(window());
    box->setObjectName(QStringLiteral("aboutDialog"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    FocusReturn::install(box);
    box->setWindowTitle(dutch ? QStringLiteral("Over Carvelle 4.0") : QStringLiteral("About Carvelle 4.0"));
    box->setTextFormat(Qt::PlainText);
    if (!m_logo.isNull())
        box->setIconPixmap(m_logo.scaledToHeight(95, Qt::SmoothTransformation));
    box->setText(
        QStringLiteral("Carvelle 4.0\n") + versionText() + QStringLiteral("\n\n") + ZVBuildVersion::legalNotice());
    box->setInformativeText(description(dutch));
    // Wide enough for the description's lines, which are broken on purpose.
    box->setStyleSheet(
        QStringLiteral("QLabel#qt_msgbox_label, QLabel#qt_msgbox_informativelabel { min-width: 440px; }"));
    QPushButton* licenses = box->addButton(
        dutch ? QStringLiteral("Licenties bekijken") : QStringLiteral("View licenses"), QMessageBox::ActionRole);
    licenses->setObjectName(QStringLiteral("viewLicenses"));
    // An action button would close the box; the licences open beside it instead. Only its clicks are cut off:
    // the style sheet cache forgets a deleted widget through its destroyed signal.
    QObject::disconnect(licenses, &QAbstractButton::clicked, nullptr, nullptr);
    connect(licenses, &QPushButton::clicked, box, [box, dutch] {
        auto* page = new QMessageBox(box);
        page->setObjectName(QStringLiteral("licenseDialog"));
        page->setAttribute(Qt::WA_DeleteOnClose);
        FocusReturn::install(page);
        page->setWindowTitle(dutch ? QStringLiteral("Licenties") : QStringLiteral("Licenses"));
        page->setTextFormat(Qt::PlainText);
        page->setText(licenseText());
        page->setStandardButtons(QMessageBox::Close);
        page->open();
    });
    QPushButton* close = box->addButton(QMessageBox::Close);
    close->setText(dutch ? QStringLiteral("Sluiten") : QStringLiteral("Close"));
    // Where the style puts an icon on dialog buttons, its own is black whatever the theme paints the button with:
    // the icon is drawn in the button's text colour instead.
    if (!close->icon().isNull()) {
        close->ensurePolished();
        close->setIcon(
            ZVIcon::toQIcon(ZVIcons::close, close->palette().color(QPalette::ButtonText), close->iconSize().height()));
    }
    box->setDefaultButton(close);
    box->open();
    return box;
}

void ZVAbout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_logo.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), m_logo);
    }
    // Reached by the keyboard, where Enter opens the box.
    if (hasFocus())
        paintFocusRing(painter, *this);
}

void ZVAbout::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openDialog();
    QWidget::mouseReleaseEvent(event);
}

void ZVAbout::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        openDialog();
        return;
    }
    QWidget::keyPressEvent(event);
}
