#pragma once

#include "pkg_state_management/zv_change_notifier.h"
#include "pkg_state_management/zv_consumer_base.h"
#include "pkg_state_management/zv_provider.h"

#include <QHashFunctions>

#include <functional>
#include <tuple>
#include <type_traits>

namespace ZVConsumerDetail {

template <typename T> ZVChangeNotifier* asNotifier(T* value)
{
    if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<ZVChangeNotifier*>(value);
    else
        return nullptr;
}

} // namespace ZVConsumerDetail

// Shows what builder makes from the provided values Ts... (read up from the consumer's parent chain at
// construction and again when it moves) and builds again when one of them, being a ZVChangeNotifier, notifies.
// Notifications within one piece of work give one rebuild; the change callback runs once per notification, in
// the shared microtask. A missing provider throws ZVProviderNotFound from the constructor.
template <typename... Ts> class ZVConsumerOf : public ZVConsumerBase
{
public:
    using Builder = std::function<QWidget*(QWidget* context, Ts&... values)>;
    using ChangeCallback = std::function<void(Ts&... values)>;

    ZVConsumerOf(QWidget* parent, Builder builder, ChangeCallback onChange = {})
        : ZVConsumerBase(parent)
        , m_builder(std::move(builder))
        , m_onChange(std::move(onChange))
    {
        initialize();
    }

protected:
    void dependenciesChanged() override
    {
        // Read first: a failed read leaves the consumer on what it had.
        std::tuple<Ts*...> next(&ReadContext::read<Ts>(this)...);
        stopListening();
        m_current = next;
        std::apply([this](auto*... values) { (listenTo(ZVConsumerDetail::asNotifier(values)), ...); }, m_current);
        m_counter = 0;
    }

    QWidget* buildContent() override
    {
        return std::apply([this](auto*... values) { return m_builder(this, *values...); }, m_current);
    }

    void onProvidedChanged() override
    {
        ++m_counter;
        updateNotifier(m_counter, [this] {
            if (m_onChange)
                std::apply([this](auto*... values) { m_onChange(*values...); }, m_current);
        });
    }

private:
    Builder m_builder;
    ChangeCallback m_onChange;
    std::tuple<Ts*...> m_current {};
    int m_counter = -1;
};

template <typename T> using ZVConsumer = ZVConsumerOf<T>;
template <typename A, typename B> using ZVConsumer2 = ZVConsumerOf<A, B>;
template <typename A, typename B, typename C> using ZVConsumer3 = ZVConsumerOf<A, B, C>;

// Builds again only when the part select picks out of the provided T changed (by ==); S needs qHash.
template <typename T, typename S> class ZVSelector : public ZVConsumerBase
{
public:
    using Select = std::function<S(T& value)>;
    using Builder = std::function<QWidget*(QWidget* context, T& value, const S& selected)>;

    ZVSelector(QWidget* parent, Select select, Builder builder)
        : ZVConsumerBase(parent)
        , m_select(std::move(select))
        , m_builder(std::move(builder))
    {
        initialize();
    }

protected:
    void dependenciesChanged() override
    {
        T* next = &ReadContext::read<T>(this);
        stopListening();
        m_current = next;
        listenTo(ZVConsumerDetail::asNotifier(m_current));
        m_counter = 0;
        m_selected = m_select(*m_current);
        m_previous = m_selected;
    }

    QWidget* buildContent() override { return m_builder(this, *m_current, m_selected); }

    void onProvidedChanged() override
    {
        m_selected = m_select(*m_current);
        if (m_previous == m_selected)
            return;
        const int hash = static_cast<int>(qHash(m_selected));
        m_counter = m_counter == hash ? m_counter + 1 : hash;
        if (holder() != m_counter)
            updateNotifier(m_counter, {}, [this] { m_previous = m_selected; });
    }

private:
    Select m_select;
    Builder m_builder;
    T* m_current = nullptr;
    S m_selected {};
    S m_previous {};
    int m_counter = -1;
};

// A consumer of T when a provider of T is above parent, otherwise placeholder (or an empty widget).
template <typename T>
QWidget* ZVOptionalConsumer(QWidget* parent, typename ZVConsumer<T>::Builder builder, QWidget* placeholder = nullptr)
{
    if (ZVProvider<T>::maybeOf(parent))
        return new ZVConsumer<T>(parent, std::move(builder));
    if (placeholder) {
        placeholder->setParent(parent);
        return placeholder;
    }
    return new QWidget(parent);
}
