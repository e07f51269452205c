/*
 * Copies text from left to right, choosing for each position between plain ASCII, a whole accepted
 * UTF-8 sequence and an escape for one byte. The sequence check returns a length, which is also
 * how far the copy advances, and 0 sends the byte to the escape.
 */
#include "platform/core/PrintableText.h"

namespace engine {
namespace {

// A well-formed sequence that also writes no C1 control (U+0080 to U+009F): those steer
// terminals as much as the bytes below 0x20.
std::size_t SequenceAt(std::string_view text, std::size_t at) {
    const std::size_t length = Utf8SequenceAt(text, at);
    // C2 9B is refused here; its two bytes then come out separately as \xc2 and \x9b.
    if (length == 2 && static_cast<unsigned char>(text[at]) == 0xC2 &&
        static_cast<unsigned char>(text[at + 1]) < 0xA0)
        return 0;
    return length;
}

}  // namespace

std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    }
    // Leads that matched no range stop here, as does a sequence cut off by the end of the text,
    // before its missing bytes are read.
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned c = byte(at + k);
        if (k == 1 ? c < low || c > high : c < 0x80 || c > 0xBF) return 0;
    }
    return length;
}

std::string PrintableText(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            // Doubled so that a backslash in the input can't pass for an escape written below.
            if (c == '\\') out += '\\';
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (const std::size_t length = c >= 0x80 ? SequenceAt(text, i) : 0) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 0x0F];
        // Only one byte is consumed, so valid text after a broken lead survives: E2 41 becomes
        // \xe2A.
        ++i;
    }
    return out;
}

}  // namespace engine
