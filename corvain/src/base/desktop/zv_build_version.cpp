/*
 * Shows the build line in a label and cuts it again when the label's width or the font changes.
 * The static functions put the text together, and the width functions measure parts of that same
 * text to tell the layout how far the line may shrink and grow. What the label shows is held in
 * m_shown, which fitLine() updates before it refreshes the label.
 */
#include "base/desktop/zv_build_version.h"

#include "base/desktop/zv_bullet_line.h"
#include "base/desktop/zv_keyed_creator.h"

#include <pkg_core_vantle/enums/view_type.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/display/zv_text.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QStringList>

#include <dlfcn.h>

#ifndef CARVELLE_REVISION
// Stands in when the build does not define the macro itself.
#define CARVELLE_REVISION "Revision 44784"
#endif
#ifndef CARVELLE_VERSION
#define CARVELLE_VERSION "Version 1.0.73"
#endif

ZVBuildVersion::ZVBuildVersion(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("buildVersion"));
    // Free width in the bar comes to it before a spacer beside it, until the whole line shows; the status line
    // beside it keeps the room its text needs.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // 255 is the largest stretch that QSizePolicy takes.
    policy.setHorizontalStretch(255);
    setSizePolicy(policy);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Ends in "…" when the bar is too narrow for the whole line, which its tooltip then reads whole.
    ZVLabel::Options options;
    options.softWrap = false;
    m_shown = text();
    // The label reads m_shown through this callback, so a new text shows only after m_shown is set
    // and refresh() is called.
    auto* label = new ZVLabel([this] { return m_shown; }, ViewType::form, options, this);
    // With Ignored the label's own size hint does not hold the width, so the layout can make it
    // narrower than its text; sizeHint() and minimumSizeHint() of this widget set the limits
    // instead.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->installEventFilter(this);
    layout->addWidget(label, 1, Qt::AlignVCenter);
    // Set before wholeWidth(), which measures with the label's font.
    m_label = label;
    setMaximumWidth(wholeWidth());
}

void ZVBuildVersion::fitLine()
{
    const QString whole = text();
    const QFontMetrics metrics = m_label->fontMetrics();
    const int room = m_label->width();
    const bool fits = metrics.horizontalAdvance(whole) <= room;
    const QString shown = fits ? whole : metrics.elidedText(whole, Qt::ElideRight, room);
    setToolTip(fits ? QString() : whole);
    // An unchanged text ends the call here, so a refresh that resizes the label again does not go
    // round in circles.
    if (shown == m_shown)
        return;
    m_shown = shown;
    m_label->refresh();
}

bool ZVBuildVersion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_label && event->type() == QEvent::Resize)
        fitLine();
    return QWidget::eventFilter(watched, event);
}

int ZVBuildVersion::wholeWidth() const
{
    return m_label->fontMetrics().horizontalAdvance(text()) + 8;
}

int ZVBuildVersion::versionWidth() const
{
    // Up to the version, with room for the end of the cut line after it.
    const QString line = text();
    // The head runs from the leading bullets to the end of the version: a version of 14 characters
    // found at index 60 gives the first 74 characters.
    const QString head = line.left(line.indexOf(version()) + version().size());
    return m_label->fontMetrics().horizontalAdvance(head) + ZVFadingLine::fadeLength + 8;
}

int ZVBuildVersion::nameWidth() const
{
    const QString line = text();
    // 12 is the length of the name searched for. The name stands behind three bullets and a space,
    // at index 4, so the head is 16 characters long. A change of the name in text() has to be made
    // here too, together with its length.
    const QString head = line.left(line.indexOf(QStringLiteral("Carvelle 4.0")) + 12);
    return m_label->fontMetrics().horizontalAdvance(head) + ZVFadingLine::fadeLength + 8;
}

QSize ZVBuildVersion::sizeHint() const
{
    return { versionWidth(), m_label->sizeHint().height() };
}

QSize ZVBuildVersion::minimumSizeHint() const
{
    return { nameWidth(), m_label->minimumSizeHint().height() };
}

void ZVBuildVersion::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // The widest useful width depends on the font, so it is measured anew before the line is
        // fitted.
        setMaximumWidth(wholeWidth());
        fitLine();
    }
}

QWidget* ZVBuildVersion::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return zvCreateKeyed<ZVBuildVersion>(key, parameters);
}

QString ZVBuildVersion::buildStamp()
{
#ifdef CARVELLE_BUILD_STAMP
    return QStringLiteral(CARVELLE_BUILD_STAMP);
#else
    // The linker writes the library that holds this function: the file's time is the build's.
    static const QString stamp = [] {
        // dladdr() names the file that holds this function's code. When it finds none or the file
        // has no valid time, the time of the executable is used.
        Dl_info info {};
        QDateTime built;
        if (dladdr(reinterpret_cast<void*>(&ZVBuildVersion::buildStamp), &info) != 0 && info.dli_fname)
            built = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).lastModified();
        if (!built.isValid())
            built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
        // UTC keeps the stamp the same in every time zone. The desktop configuration model sends
        // it to the server as the build version.
        return built.toUTC().toString(QStringLiteral("'Build 'yyyy-MM-dd' - 'HH:mm:ss"));
    }();
    return stamp;
#endif
}

QString ZVBuildVersion::revision()
{
    return QStringLiteral(CARVELLE_REVISION);
}

QString ZVBuildVersion::version()
{
    return QStringLiteral(CARVELLE_VERSION);
}

QString ZVBuildVersion::buildYearOf(const QString& stamp)
{
    // "Build 2024-05-01 - 10:00:00" splits into four words; the second is "2024-05-01" and gives
    // "2024".
    const QStringList words = stamp.split(QLatin1Char(' '));
    if (words.size() < 2)
        return {};
    return words.at(1).section(QLatin1Char('-'), 0, 0);
}

QString ZVBuildVersion::legalNotice()
{
    return QStringLiteral("Copyright \u00A9 2014-") + buildYear() + QStringLiteral(" Morvelt. All rights reserved.");
}

QString ZVBuildVersion::text()
{
    return zvBulletLine({ QStringLiteral("Carvelle 4.0"), buildStamp(), revision(), version(), legalNotice() });
}
