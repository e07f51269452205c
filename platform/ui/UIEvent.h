#pragma once

#include "platform/core/MethodKey.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

// The listener list of one widget (a button's click, a toggle's or slider's value change).
// Unlike the process-wide engine::Event, each widget owns its own list. Invoke calls the
// listeners in the order they were added; listeners added or removed during an invoke take
// effect from the next one. A listener tied to an engine object (a component method, or a
// function given with its owner) is skipped once that object is destroyed.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    // A free-standing listener; the returned id removes it again.
    ListenerId AddListener(Listener listener) { return Add(nullptr, {}, nullptr, std::move(listener)); }

    // A listener that lives no longer than its owner (typically a lambda capturing the owner).
    ListenerId AddListener(const Object* owner, Listener listener) {
        return Add(owner, {}, owner ? owner->Life() : nullptr, std::move(listener));
    }

    // A method of a receiver, removable by the same receiver and method.
    template <class R, class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    ListenerId AddListener(R* receiver, M method) {
        std::shared_ptr<ObjectLife> life;
        if constexpr (std::is_base_of_v<Object, R>) life = static_cast<const Object*>(receiver)->Life();
        return Add(receiver, KeyOf(method), std::move(life),
                   [receiver, method](Args... args) { (receiver->*method)(args...); });
    }

    bool RemoveListener(ListenerId id) {
        return std::erase_if(_listeners, [id](const auto& entry) { return entry->id == id; }) > 0;
    }

    // Removes every attachment of this receiver and method.
    template <class R, class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    bool RemoveListener(R* receiver, M method) {
        const MethodKey key = KeyOf(method);
        const void* who = receiver;
        return std::erase_if(_listeners, [&](const auto& entry) {
                   return entry->receiver == who && entry->key.type && entry->key == key;
               }) > 0;
    }

    void RemoveAllListeners() { _listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(Args... args) const {
        if (_listeners.empty()) return;
        const std::vector<std::shared_ptr<Entry>> snapshot = _listeners;
        for (const auto& entry : snapshot) {
            if (entry->life && !entry->life->alive) continue;
            entry->call(args...);
        }
    }

private:
    template <class M>
    static MethodKey KeyOf(M method) {
        return MethodKey::Of(method);
    }

    struct Entry {
        ListenerId id = 0;
        const void* receiver = nullptr;
        MethodKey key;
        std::shared_ptr<ObjectLife> life;
        Listener call;
    };

    // (life is moved in below; clang-tidy 14 misses that in some instantiations.)
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    ListenerId Add(const void* receiver, MethodKey key, std::shared_ptr<ObjectLife> life, Listener call) {
        auto entry = std::make_shared<Entry>();
        entry->id = ++_nextId;
        entry->receiver = receiver;
        entry->key = key;
        entry->life = std::move(life);
        entry->call = std::move(call);
        _listeners.push_back(std::move(entry));
        return _nextId;
    }

    std::vector<std::shared_ptr<Entry>> _listeners;
    ListenerId _nextId = 0;
};

}  // namespace engine
