/*
 * Joins element id, key and problem into one UTF-8 message, and keeps id and key readable on their
 * own.
 */
#include "pkg_plumetta/vo/plumetta_format_error.h"

PlumettaFormatError::PlumettaFormatError(const QString& elementId, const QString& key, const QString& problem)
    : std::runtime_error(
        QString(QStringLiteral("Element \"") + elementId + QStringLiteral("\", key \"") + key + QStringLiteral("\": ")
            + problem)
            .toStdString())
    , m_elementId(elementId)
    , m_key(key)
{ }
