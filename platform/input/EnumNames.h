#pragma once

#include <array>
#include <cctype>
#include <optional>
#include <string_view>

namespace engine {

// Names of an enum's values, indexed by value, as the input configuration file writes them;
// reading ignores case, so a player's "space" is Space.
template <class E, size_t N>
class EnumNames {
public:
    constexpr EnumNames(std::array<std::string_view, N> names, std::string_view unknown)
        : _names(names), _unknown(unknown) {}

    std::string_view NameOf(E value) const {
        const auto index = static_cast<size_t>(static_cast<int>(value));
        return static_cast<int>(value) >= 0 && index < N ? _names[index] : _unknown;
    }

    std::optional<E> Parse(std::string_view name) const {
        for (size_t i = 0; i < N; ++i) {
            if (SameIgnoringCase(name, _names[i])) return static_cast<E>(static_cast<int>(i));
        }
        return std::nullopt;
    }

private:
    static bool SameIgnoringCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        }
        return true;
    }

    std::array<std::string_view, N> _names;
    std::string_view _unknown;
};

}  // namespace engine
