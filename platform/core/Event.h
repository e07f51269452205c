#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/MethodKey.h"
#include "platform/core/Object.h"

namespace engine {

// A process-wide list of handlers. Attach appends; Detach removes the last attachment of
// the same receiver and method; Raise calls every handler synchronously in attachment
// order. A handler whose receiver was destroyed without detaching still counts as attached
// but is skipped, so a raise never calls into freed memory.
template <class... Args>
class Event {
public:
    template <class R, class M>
    void Attach(R* receiver, M method) {
        auto handler = std::make_shared<Handler>();
        handler->receiver = receiver;
        handler->key = KeyOf(method);
        if constexpr (std::is_base_of_v<Object, R>)
            handler->life = static_cast<const Object*>(receiver)->Life();
        handler->call = [receiver, method](Args... args) { (receiver->*method)(args...); };
        _handlers.push_back(std::move(handler));
    }

    template <class R, class M>
    void Detach(R* receiver, M method) {
        const MethodKey key = KeyOf(method);
        for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it) {
            if ((*it)->receiver == receiver && (*it)->key == key) {
                _handlers.erase(std::next(it).base());
                return;
            }
        }
    }

    void Attach(void (*function)(Args...)) {
        auto handler = std::make_shared<Handler>();
        handler->key = KeyOf(function);
        handler->call = function;
        _handlers.push_back(std::move(handler));
    }

    void Detach(void (*function)(Args...)) { Detach(static_cast<void*>(nullptr), function); }

    bool HasHandlers() const { return !_handlers.empty(); }
    int HandlerCount() const { return static_cast<int>(_handlers.size()); }

    // Handlers attached or detached during a raise take effect from the next raise.
    void Raise(Args... args) const {
        if (_handlers.empty()) return;
        const std::vector<std::shared_ptr<Handler>> snapshot = _handlers;
        for (const auto& handler : snapshot) {
            if (handler->life && !handler->life->alive) continue;
            handler->call(args...);
        }
    }

private:
    template <class M>
    static MethodKey KeyOf(M method) {
        return MethodKey::Of(method);
    }

    template <class M>
    void Detach(void* receiver, M method) {
        const MethodKey key = KeyOf(method);
        for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it) {
            if ((*it)->receiver == receiver && (*it)->key == key) {
                _handlers.erase(std::next(it).base());
                return;
            }
        }
    }

    struct Handler {
        const void* receiver = nullptr;
        MethodKey key;
        std::shared_ptr<ObjectLife> life;
        std::function<void(Args...)> call;
    };
    std::vector<std::shared_ptr<Handler>> _handlers;
};

}  // namespace engine
