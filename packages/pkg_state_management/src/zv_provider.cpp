/*
 * Finds provided values by walking up the QObject parents, and makes the type names used in error
 * messages.
 */
#include "pkg_state_management/zv_provider.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

Q_LOGGING_CATEGORY(lcZVProvider, "ZVProvider")

ZVProviderNotFound::ZVProviderNotFound(const QString& typeName)
    : std::runtime_error(QString(u"Provider not found: " + typeName).toStdString())
{ }

QString zvTypeName(const std::type_info& type, const char* metaObjectName)
{
    if (metaObjectName)
        return QString::fromLatin1(metaObjectName);
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so std::free has to release it.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
}

ZVProviderBase::ZVProviderBase(QObject* host, std::type_index type)
    : QObject(host)
    , m_type(type)
{
    setObjectName(QStringLiteral("ZVProvider"));
}

void* ZVProviderBase::find(const QObject* context, std::type_index type)
{
    for (const QObject* level = context; level; level = level->parent()) {
        const QObjectList& children = level->children();
        // Children are appended as they are added, so reading from the back meets the latest
        // provider first.
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            const auto* provider = qobject_cast<const ZVProviderBase*>(*it);
            // maybeOf() casts the untyped pointer straight back to T, which is valid only because
            // the type matched exactly.
            if (provider && provider->providedType() == type)
                return provider->untypedValue();
        }
    }
    return nullptr;
}
