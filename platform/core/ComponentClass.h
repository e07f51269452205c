#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

// Type lookups on components without the cost of dynamic_cast on every query. Each concrete
// component class gets a small number when it is first added to an object; whether (and at which
// address offset) a class is a T is learnt with one dynamic_cast per (class, T) and then read from a
// table. Class relations never change while the program runs, so the tables are shared by every
// engine, like the type information they stand in for.
class ComponentClass {
public:
    // Components made before they were given a class answer through dynamic_cast.
    static constexpr uint32_t Unknown = std::numeric_limits<uint32_t>::max();

    template <class T>
    static uint32_t Of() {
        static const uint32_t id = Next();
        return id;
    }

    // `object` is a pointer to the most derived class numbered `id`, seen as its base B.
    template <class T, class B>
    static T* Cast(B* object, uint32_t id) {
        if (!object) return nullptr;
        if (id == Unknown) return dynamic_cast<T*>(object);
        std::vector<int32_t>& table = Table<T>();
        if (id >= table.size()) table.resize(id + 1, kUnlearnt);
        int32_t& offset = table[id];
        if (offset == kUnlearnt) {
            T* typed = dynamic_cast<T*>(object);
            offset =
                typed ? static_cast<int32_t>(reinterpret_cast<char*>(typed) - reinterpret_cast<char*>(object))
                      : kNotA;
            return typed;
        }
        if (offset == kNotA) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(object) + offset);
    }

private:
    static constexpr int32_t kUnlearnt = std::numeric_limits<int32_t>::min();
    static constexpr int32_t kNotA = kUnlearnt + 1;

    static uint32_t Next() {
        static uint32_t next = 0;
        return next++;
    }
    template <class T>
    static std::vector<int32_t>& Table() {
        static std::vector<int32_t> table;
        return table;
    }
};

}  // namespace engine
