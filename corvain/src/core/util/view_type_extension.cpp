#include "core/util/view_type_extension.h"

#include "l10n/melvane_text.h"

#include "pkg_core/exceptions/message_exception.h"

#include <stdexcept>

QString ViewTypeExtension::label(ViewType type, const MelvaneText& text)
{
    const bool dutch = text.isDutch();
    switch (type) {
    case ViewType::list:
        return dutch ? QStringLiteral("Lijst") : QStringLiteral("List");
    case ViewType::table:
        return dutch ? QStringLiteral("Tabel") : QStringLiteral("Table");
    case ViewType::tile:
        return dutch ? QStringLiteral("Tegels") : QStringLiteral("Tiles");
    case ViewType::grid:
        return QStringLiteral("Grid");
    case ViewType::form:
    case ViewType::shop:
    case ViewType::orderLine:
        break;
    }
    throw MessageException(QStringLiteral("Unhandled label for ViewType enum"));
}

ViewType safeViewTypeFromName(const QString& name)
{
    if (const std::optional<ViewType> type = viewTypeFromName(name))
        return *type;
    throw std::invalid_argument(QString(QStringLiteral("No ViewType named \"") + name + u'"').toStdString());
}
