#pragma once

#include "pkg_state_management/zv_change_notifier.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <functional>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

Q_DECLARE_LOGGING_CATEGORY(lcZVProvider)

// No provider of the asked type above the asker.
class ZVProviderNotFound : public std::runtime_error
{
public:
    // "Provider not found: " followed by the type's name.
    explicit ZVProviderNotFound(const QString& typeName);
};

// The name of T in messages: its class name for QObject types, else the demangled C++ name.
QString zvTypeName(const std::type_info& type, const char* metaObjectName = nullptr);

template <typename T> QString zvTypeNameOf()
{
    if constexpr (requires { T::staticMetaObject.className(); })
        return zvTypeName(typeid(T), T::staticMetaObject.className());
    else
        return zvTypeName(typeid(T));
}

// The untyped part of a provider: a child QObject of the object whose subtree sees the value.
class ZVProviderBase : public QObject
{
    Q_OBJECT

public:
    [[nodiscard]] std::type_index providedType() const { return m_type; }
    [[nodiscard]] void* untypedValue() const { return m_value; }

    // The value of the nearest provider of exactly type up from context: context's own providers first (the
    // latest made is the nearest), then its parent's, and so on. Null when there is none.
    [[nodiscard]] static void* find(const QObject* context, std::type_index type);

protected:
    ZVProviderBase(QObject* host, std::type_index type);
    void setUntypedValue(void* value) { m_value = value; }

private:
    std::type_index m_type;
    void* m_value = nullptr;
};

// Makes one value reachable for host and everything below it in the QObject/QWidget tree. The value is made once,
// by create with host as its context, and never replaced. With the dispose flag the provider owns the value: it
// disposes a change-notifier value and deletes it when the provider goes (with its host). Lookups match the exact
// type: a provider of a subclass is not found by a lookup of its base.
template <typename T> class ZVProvider : public ZVProviderBase
{
public:
    using Create = std::function<T*(QObject* context)>;

    ZVProvider(QObject* host, const Create& create, bool dispose = true)
        : ZVProviderBase(host, std::type_index(typeid(T)))
        , m_dispose(dispose)
    {
        m_value = create(host);
        setUntypedValue(m_value);
    }

    ~ZVProvider() override
    {
        if (!m_disposed)
            dispose();
    }

    [[nodiscard]] T* value() const { return m_value; }

    // What leaving the tree does; a second call only logs "Already disposed".
    void dispose()
    {
        if (!m_dispose)
            return;
        if (m_disposed) {
            qCCritical(lcZVProvider) << "Already disposed";
            return;
        }
        m_disposed = true;
        T* value = m_value;
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto* notifier = dynamic_cast<ZVChangeNotifier*>(value)) {
                try {
                    notifier->dispose();
                } catch (const std::exception& error) {
                    qCCritical(lcZVProvider) << error.what();
                }
            }
        }
        delete value;
    }

    [[nodiscard]] static T* maybeOf(const QObject* context)
    {
        return static_cast<T*>(find(context, std::type_index(typeid(T))));
    }

private:
    T* m_value = nullptr;
    bool m_dispose;
    bool m_disposed = false;
};

namespace ReadContext {

// The nearest provided T up from context; ZVProviderNotFound when there is none.
template <typename T> T& read(const QObject* context)
{
    if (T* value = ZVProvider<T>::maybeOf(context))
        return *value;
    throw ZVProviderNotFound(zvTypeNameOf<T>());
}

} // namespace ReadContext
