#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

[[noreturn]] inline void FailDeadReference(const char* what) {
    std::fprintf(stderr, "fatal: use of a destroyed object through a Ref<%s>\n", what);
    std::abort();
}

// A handle to a scene object or component. Its null test turns false once the target is
// destroyed; using it after that is a checked error (an abort with a message), never a
// read of freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) _life = static_cast<const Object*>(target)->Life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    explicit operator bool() const { return _life && _life->alive; }
    // The target, or nullptr when unset or destroyed.
    T* get() const { return *this ? _target : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    T* Checked() const {
        if (!*this) FailDeadReference(_target ? "T (destroyed)" : "T (unset)");
        return _target;
    }

    T* _target = nullptr;
    std::shared_ptr<ObjectLife> _life;
};

}  // namespace engine
