#include "pkg_core/factories/zv_uuid_factory.h"

#include <QUuid>

ZVUuidFactory& ZVUuidFactory::instance()
{
    static ZVUuidFactory factory;
    return factory;
}

QString ZVUuidFactory::newUuid() const
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
