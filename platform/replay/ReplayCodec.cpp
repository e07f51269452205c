/*
 * Turns a recorded run into a compact, checksummed byte string and back, and moves that string to
 * and from disk. Encode wraps the output of Body in a header and a checksum; Decode checks these
 * from the outside in before ParseBody sees the body. WriteFrame and ReadFrame store a frame as
 * its difference from the one before, so both sides must walk the frames in order and carry the
 * same previous frame and last pointer event position. The bytes hold no field names, so writer
 * and reader have to agree on order exactly. Reader keeps the first problem it meets, and its
 * callers ask for it instead of catching exceptions.
 */
#include "platform/replay/ReplayCodec.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/DataFile.h"

namespace engine {
namespace {

// Frame flags: which parts of a frame differ from the frame before (the first frame is
// compared with an empty one).
// The parts that change in most frames take the low bits, so the flags mostly fit one byte.
enum FrameBits : std::uint32_t {
    // Var packs seven bits into a byte, so flags up to kPointerDelta cost one byte, while kAxes or
    // kScreen push the flags to two.
    kDelta = 1 << 0,
    kTouches = 1 << 1,
    kPointerEvents = 1 << 2,
    kTilt = 1 << 3,
    kKeys = 1 << 4,
    kPointer = 1 << 5,
    kPointerDelta = 1 << 6,
    kAxes = 1 << 7,
    kScreen = 1 << 8,
    // ReadFrame refuses flags of kLastBit << 1 (512) and up, so a flag added after kScreen must
    // move this along.
    kLastBit = kScreen,
};

// Whole pixels and other whole numbers are written as the step from the last value.
constexpr float kLargestExactWhole = 16777216.0f;
// Sets `whole` only when it returns true. Up to 2^24 in either direction each whole number has its
// own float, so a step between two of them can be added back without rounding.
bool IsWhole(float value, std::int64_t& whole) {
    // The range test comes first because casting a float beyond the range of int64 is undefined.
    // Written as a negated range, it also turns away NaN.
    if (!(value >= -kLargestExactWhole && value <= kLargestExactWhole) ||
        value != static_cast<float>(static_cast<std::int64_t>(value)))
        return false;
    // Negative zero equals 0 but has other bits, and would come back as plain zero; it has to take
    // the bit pattern route.
    if (value == 0.0f && std::signbit(value)) return false;
    whole = static_cast<std::int64_t>(value);
    return true;
}
// Folds the sign into the low bit so that small steps either way give small numbers: 0, -1, 1, -2
// become 0, 1, 2, 3. For a negative v, v >> 63 is all ones and flips the shifted bits.
std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
// Undoes ZigZag: 3 gives 1 ^ -1, which is -2.
std::int64_t UnZigZag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

// Frames are compared through these bits, not with ==, so that 0 and -0 count as different and a
// NaN with the same bits counts as unchanged.
std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
float FromBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Appends values to `out`. The output carries no types or names, so Reader must make the matching
// calls in the same order.
class Writer {
public:
    void U8(std::uint8_t v) { out.push_back(static_cast<char>(v)); }
    void U16(std::uint16_t v) { Fixed(v, 2); }
    void U32(std::uint32_t v) { Fixed(v, 4); }
    void U64(std::uint64_t v) { Fixed(v, 8); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v) { U32(Bits(v)); }
    void F64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        U64(bits);
    }
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02, and anything below 128 takes one byte.
    void Var(std::uint64_t v) {
        while (v >= 0x80) {
            U8(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        U8(static_cast<std::uint8_t>(v));
    }
    void SignedVar(std::int64_t v) { Var(ZigZag(v)); }
    // A float as its step from the last value of the same field: between whole numbers (pixels)
    // the whole step, else the step of its bit pattern, so a value that moves a little costs a
    // byte or three and the file stays exact to the bit. The low bit tells which.
    void FloatAfter(float previous, float value) {
        std::int64_t from, to;
        if (IsWhole(previous, from) && IsWhole(value, to)) {
            // From 100 to 103 the step 3 zigzags to 6 and is written as 12. Steps from -32 to 31
            // fit one byte.
            Var(ZigZag(to - from) << 1);
        } else {
            // Taken in 64 bits, since the difference of two 32-bit patterns can need 33. The coded
            // result stays below 2^34, which is at most five bytes.
            const std::int64_t step = static_cast<std::int64_t>(static_cast<std::int32_t>(Bits(value))) -
                                      static_cast<std::int32_t>(Bits(previous));
            Var(ZigZag(step) << 1 | 1);
        }
    }
    // The length counts bytes and no terminator follows. Reader::Text refuses lengths above
    // kMaxText.
    void Text(const std::string& text) {
        Var(text.size());
        out += text;
    }

    std::string out;

private:
    void Fixed(std::uint64_t v, int bytes) {
        // Lowest byte first, whatever the byte order of the machine.
        for (int i = 0; i < bytes; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
};

// Reads back what Writer wrote. A read that fails records a problem and still returns a value, so
// callers must look at failed() before they rely on one or go on looping.
class Reader {
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}

    bool failed() const { return !_problem.empty(); }
    const std::string& problem() const { return _problem; }
    bool atEnd() const { return _at == _bytes.size(); }
    // The first problem stays, since later ones are often just its consequence. An empty text
    // means no failure, so `problem` must never be empty.
    void Fail(const std::string& problem) {
        if (_problem.empty()) _problem = problem;
    }

    std::uint8_t U8() {
        if (_at >= _bytes.size()) {
            Fail("it ends in the middle of its data (cut short?)");
            return 0;
        }
        return static_cast<std::uint8_t>(_bytes[_at++]);
    }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Fixed(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Fixed(4)); }
    std::uint64_t U64() { return Fixed(8); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32() { return FromBits(U32()); }
    double F64() {
        const std::uint64_t bits = U64();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // Ten bytes at most: the shifts run 0, 7, up to 63, and the tenth byte can add only bit 63. If
    // that one still asks for more, the number is refused. A failure gives 0, which ends the key
    // list in ReadFrame and makes counts empty.
    std::uint64_t Var() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t byte = U8();
            if (failed()) return 0;
            v |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80)) return v;
        }
        Fail("a number in it is longer than any this format writes");
        return 0;
    }
    std::int64_t SignedVar() { return UnZigZag(Var()); }
    float FloatAfter(float previous) {
        const std::uint64_t coded = Var();
        // Writer::FloatAfter stays far below 2^62. Refusing larger values here also keeps the step
        // small enough that the additions and std::abs below cannot overflow.
        if (coded >> 62) {
            Fail("a value in it is not a 32-bit number");
            return 0.0f;
        }
        const std::int64_t step = UnZigZag(coded >> 1);
        if (!(coded & 1)) {
            std::int64_t from;
            // A whole step makes sense only from a whole previous value. The longest possible one
            // runs from -16777216 to 16777216, hence twice the limit, and the sum must land inside
            // the limit again.
            if (!IsWhole(previous, from) ||
                std::abs(step) > 2 * static_cast<std::int64_t>(kLargestExactWhole) ||
                std::abs(from + step) > static_cast<std::int64_t>(kLargestExactWhole)) {
                Fail("a value in it is not a 32-bit number");
                return 0.0f;
            }
            return static_cast<float>(from + step);
        }
        // Added in 64 bits so that a step leading out of the 32-bit range is seen and refused
        // instead of wrapping.
        const std::int64_t bits = static_cast<std::int32_t>(Bits(previous)) + step;
        if (bits < INT32_MIN || bits > INT32_MAX) {
            Fail("a value in it is not a 32-bit number");
            return 0.0f;
        }
        return FromBits(static_cast<std::uint32_t>(static_cast<std::int32_t>(bits)));
    }
    std::string Text(const char* what) {
        const std::uint64_t size = Var();
        if (size > ReplayCodec::kMaxText) {
            Fail(std::string("its ") + what + " is " + std::to_string(size) + " bytes long, more than " +
                 std::to_string(ReplayCodec::kMaxText));
            return {};
        }
        // _at never passes the end, so this subtraction cannot wrap.
        if (_bytes.size() - _at < size) {
            Fail("it ends in the middle of its data (cut short?)");
            return {};
        }
        std::string text(_bytes.substr(_at, size));
        _at += size;
        return text;
    }
    std::size_t remaining() const { return _bytes.size() - _at; }

private:
    // Past the end U8 supplies zeros and records the failure, so a cut number comes back with its
    // upper bytes 0.
    std::uint64_t Fixed(int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(U8()) << (8 * i);
        return v;
    }

    // Not owned: the caller's bytes must outlive the Reader.
    std::string_view _bytes;
    std::size_t _at = 0;
    std::string _problem;
};

// Collects the flags first, since they go in front, then writes the flagged parts in the order
// ReadFrame takes them, which is not the order of the bits. A frame like the last one, with no
// fingers and no pointer events, costs a single 0 byte. `lastEvent` carries over from frame to
// frame and is moved on here.
void WriteFrame(Writer& w, const ReplayFrame& previous, const ReplayFrame& frame, Vector2& lastEvent) {
    const DeviceFrame& was = previous.input;
    const DeviceFrame& now = frame.input;
    std::uint32_t bits = 0;
    if (Bits(frame.realDelta) != Bits(previous.realDelta)) bits |= kDelta;
    if (now.keys != was.keys) bits |= kKeys;
    if (Bits(now.pointerPosition.x) != Bits(was.pointerPosition.x) ||
        Bits(now.pointerPosition.y) != Bits(was.pointerPosition.y))
        bits |= kPointer;
    if (Bits(now.pointerDelta.x) != Bits(was.pointerDelta.x) ||
        Bits(now.pointerDelta.y) != Bits(was.pointerDelta.y))
        bits |= kPointerDelta;
    for (size_t i = 0; i < now.axes.size(); ++i)
        if (Bits(now.axes[i]) != Bits(was.axes[i])) bits |= kAxes;
    if (Bits(now.acceleration.x) != Bits(was.acceleration.x) ||
        Bits(now.acceleration.y) != Bits(was.acceleration.y) ||
        Bits(now.acceleration.z) != Bits(was.acceleration.z))
        bits |= kTilt;
    // Fingers are written whenever there are any now or were any a frame before, even if none has
    // moved; a count of 0 says that the last one is gone.
    if (!now.touches.empty() || !was.touches.empty()) bits |= kTouches;
    if (frame.screenWidth != previous.screenWidth || frame.screenHeight != previous.screenHeight)
        bits |= kScreen;
    // Pointer events belong to one frame alone, so their presence is what counts, not a difference
    // from the frame before.
    if (!frame.pointerEvents.empty()) bits |= kPointerEvents;

    w.Var(bits);
    if (bits & kDelta) w.FloatAfter(previous.realDelta, frame.realDelta);
    if (bits & kKeys) {
        // Lists the keys whose state flipped, whichever way: pressing 5 and releasing 9 in one
        // frame gives 5, 9, 0. The codes start at 1 because 0 ends the list.
        for (int code = 1; code < kKeyCodeCount; ++code)
            if (now.KeyHeld(code) != was.KeyHeld(code)) w.Var(static_cast<std::uint64_t>(code));
        w.Var(0);  // no key has code 0
    }
    if (bits & kPointer) {
        w.FloatAfter(was.pointerPosition.x, now.pointerPosition.x);
        w.FloatAfter(was.pointerPosition.y, now.pointerPosition.y);
    }
    if (bits & kPointerDelta) {
        w.FloatAfter(was.pointerDelta.x, now.pointerDelta.x);
        w.FloatAfter(was.pointerDelta.y, now.pointerDelta.y);
    }
    // One changed axis brings in all of them; each unchanged one costs a byte.
    if (bits & kAxes)
        for (size_t i = 0; i < now.axes.size(); ++i) w.FloatAfter(was.axes[i], now.axes[i]);
    if (bits & kTilt) {
        w.FloatAfter(was.acceleration.x, now.acceleration.x);
        w.FloatAfter(was.acceleration.y, now.acceleration.y);
        w.FloatAfter(was.acceleration.z, now.acceleration.z);
    }
    if (bits & kTouches) {
        w.Var(now.touches.size());
        for (size_t i = 0; i < now.touches.size(); ++i) {
            const Touch& t = now.touches[i];
            // Each finger is compared with the one in its place a frame before.
            const Touch before = i < was.touches.size() ? was.touches[i] : Touch{};
            // A finger's movement is mostly the step from where the one before it was.
            const Vector2 step = t.position - before.position;
            // Compared by bits because ReadFrame repeats the same subtraction on positions
            // restored to the bit. If the result differs at all, the movement must be written out.
            const bool derived =
                Bits(step.x) == Bits(t.deltaPosition.x) && Bits(step.y) == Bits(t.deltaPosition.y);
            // The phase sits above the low bit, which says that the movement is left out: phase
            // value 2 with a derived movement gives 5.
            w.Var(static_cast<std::uint64_t>(t.phase) << 1 | (derived ? 1u : 0u));
            w.SignedVar(t.fingerId);
            w.FloatAfter(before.position.x, t.position.x);
            w.FloatAfter(before.position.y, t.position.y);
            if (!derived) {
                w.FloatAfter(before.deltaPosition.x, t.deltaPosition.x);
                w.FloatAfter(before.deltaPosition.y, t.deltaPosition.y);
            }
        }
    }
    if (bits & kScreen) {
        w.Var(static_cast<std::uint64_t>(frame.screenWidth));
        w.Var(static_cast<std::uint64_t>(frame.screenHeight));
    }
    if (bits & kPointerEvents) {
        w.Var(frame.pointerEvents.size());
        for (const UIPointerEvent& e : frame.pointerEvents) {
            w.U8(static_cast<std::uint8_t>(e.kind));
            w.SignedVar(e.pointerId);
            // The step is taken from the previous event, which may lie in an earlier frame.
            // ReadFrame has to move its own `lastEvent` at the same point or all later positions
            // shift.
            w.FloatAfter(lastEvent.x, e.position.x);
            w.FloatAfter(lastEvent.y, e.position.y);
            lastEvent = e.position;
        }
    }
}

// Mirror of WriteFrame: starts from a copy of `previous` and replaces the flagged parts. `frame`
// must be another object than `previous`, because the old touches are still needed after the new
// ones are cleared. After a failure `frame` is only partly filled and the caller has to drop it.
void ReadFrame(Reader& r, const ReplayFrame& previous, ReplayFrame& frame, Vector2& lastEvent) {
    frame = previous;
    const DeviceFrame& was = previous.input;
    DeviceFrame& now = frame.input;
    const std::uint64_t bits = r.Var();
    // An unknown part has no length to skip by, so nothing after it could be read in step.
    if (bits >= (kLastBit << 1)) {
        r.Fail("a frame holds parts this format does not have");
        return;
    }
    if (bits & kDelta) frame.realDelta = r.FloatAfter(previous.realDelta);
    if (bits & kKeys) {
        // `n` limits how many codes a list may hold before its closing 0; Var also returns 0 on
        // failure, which ends the loop too.
        for (int n = 0;; ++n) {
            const std::uint64_t code = r.Var();
            if (r.failed() || code == 0) break;
            if (code >= static_cast<std::uint64_t>(kKeyCodeCount) || n >= kKeyCodeCount) {
                r.Fail("a frame names key " + std::to_string(code) + ", which no device has");
                return;
            }
            // The new state is the opposite of `was`, not of `now`, so a code named twice still
            // flips its key once.
            now.SetKeyHeld(static_cast<int>(code), !was.KeyHeld(static_cast<int>(code)));
        }
    }
    if (bits & kPointer) {
        now.pointerPosition.x = r.FloatAfter(was.pointerPosition.x);
        now.pointerPosition.y = r.FloatAfter(was.pointerPosition.y);
    }
    if (bits & kPointerDelta) {
        now.pointerDelta.x = r.FloatAfter(was.pointerDelta.x);
        now.pointerDelta.y = r.FloatAfter(was.pointerDelta.y);
    }
    if (bits & kAxes)
        for (size_t i = 0; i < now.axes.size(); ++i) now.axes[i] = r.FloatAfter(was.axes[i]);
    if (bits & kTilt) {
        now.acceleration.x = r.FloatAfter(was.acceleration.x);
        now.acceleration.y = r.FloatAfter(was.acceleration.y);
        now.acceleration.z = r.FloatAfter(was.acceleration.z);
    }
    // The copy above brought the old fingers along. Without the flag there are none in this frame,
    // so they go in either case.
    now.touches.clear();
    if (bits & kTouches) {
        const std::uint64_t count = r.Var();
        if (count > ReplayCodec::kMaxTouches) {
            r.Fail("a frame holds " + std::to_string(count) + " fingers, more than " +
                   std::to_string(ReplayCodec::kMaxTouches));
            return;
        }
        for (std::uint64_t i = 0; i < count && !r.failed(); ++i) {
            const Touch before = i < was.touches.size() ? was.touches[i] : Touch{};
            Touch t;
            const std::uint64_t header = r.Var();
            const std::uint64_t phase = header >> 1;
            // Canceled is taken as the highest phase value; a phase added after it needs this
            // bound moved. The cast below still runs after a failure, but ParseBody then refuses
            // the whole replay.
            if (phase > static_cast<std::uint64_t>(TouchPhase::Canceled))
                r.Fail("a finger in it has no known phase");
            t.phase = static_cast<TouchPhase>(phase);
            const std::int64_t id = r.SignedVar();
            // Checked while still 64 bits wide, before the cast to int could fold a huge number
            // into a plausible one.
            if (id < -1000000 || id > 1000000) r.Fail("a finger in it has an impossible number");
            t.fingerId = static_cast<int>(id);
            t.position.x = r.FloatAfter(before.position.x);
            t.position.y = r.FloatAfter(before.position.y);
            if (header & 1) {
                // Must stay the same subtraction as in WriteFrame, where the low bit of the header
                // was set because it gave these exact bits.
                t.deltaPosition = t.position - before.position;
            } else {
                t.deltaPosition.x = r.FloatAfter(before.deltaPosition.x);
                t.deltaPosition.y = r.FloatAfter(before.deltaPosition.y);
            }
            now.touches.push_back(t);
        }
    }
    if (bits & kScreen) {
        const std::uint64_t width = r.Var(), height = r.Var();
        if (width > 65535 || height > 65535) r.Fail("a frame's screen is larger than any screen");
        frame.screenWidth = static_cast<int>(width);
        frame.screenHeight = static_cast<int>(height);
    }
    // Like the touches, events copied from the previous frame must not happen a second time.
    frame.pointerEvents.clear();
    if (bits & kPointerEvents) {
        const std::uint64_t count = r.Var();
        if (count > ReplayCodec::kMaxPointerEvents) {
            r.Fail("a frame holds " + std::to_string(count) + " pointer events, more than " +
                   std::to_string(ReplayCodec::kMaxPointerEvents));
            return;
        }
        for (std::uint64_t i = 0; i < count && !r.failed(); ++i) {
            UIPointerEvent e;
            const std::uint8_t kind = r.U8();
            if (kind > static_cast<std::uint8_t>(UIPointerEvent::Kind::Up))
                r.Fail("a pointer event in it is of no known kind");
            e.kind = static_cast<UIPointerEvent::Kind>(kind);
            const std::int64_t id = r.SignedVar();
            if (id < -999 || id > 1000000) r.Fail("a pointer event in it has an impossible pointer");
            e.pointerId = static_cast<int>(id);
            e.position.x = r.FloatAfter(lastEvent.x);
            e.position.y = r.FloatAfter(lastEvent.y);
            lastEvent = e.position;
            frame.pointerEvents.push_back(e);
        }
    }
}

// Writes the fields in the order in which ParseBody reads them. Adding, dropping or moving one
// means changing both together, and files already written in the old order would no longer parse,
// so the format version has to change with it.
std::string Body(const Replay& replay) {
    Writer w;
    w.Text(replay.gameVersion);
    w.I32(replay.level);
    w.U8(replay.mobile ? 1 : 0);
    w.U32(replay.seed);
    w.F64(replay.fixedAccumulator);
    w.F32(replay.fixedDeltaTime);
    w.F32(replay.maximumDeltaTime);
    w.F32(replay.timeScale);
    w.Var(replay.framesBeforePlay);
    w.F32(replay.secondsBeforePlay);
    {
        // The device state before PLAY goes through the frame code, compared with an empty frame.
        // Only `input` is filled: ParseBody refuses a snapshot with a duration, a screen width or
        // pointer events.
        ReplayFrame before;
        before.input = replay.inputBeforePlay;
        Vector2 unused;
        WriteFrame(w, ReplayFrame{}, before, unused);
    }
    w.Var(replay.settings.size());
    for (const auto& [key, value] : replay.settings) {
        w.Text(key);
        w.I32(value);
    }
    // The number of items, then one bit for each, lowest bit first. Ten items take two bytes; if
    // only items 0 and 3 of the first eight are present, the first byte is 9. Spare bits in the
    // last byte stay 0.
    w.Var(replay.present.size());
    for (size_t i = 0; i < replay.present.size(); i += 8) {
        std::uint8_t byte = 0;
        for (size_t b = 0; b < 8 && i + b < replay.present.size(); ++b)
            if (replay.present[i + b]) byte |= static_cast<std::uint8_t>(1u << b);
        w.U8(byte);
    }
    const ReplayResult& result = replay.result;
    w.U8(static_cast<std::uint8_t>(result.end));
    w.I32(result.score);
    w.I32(result.stars);
    w.I32(result.livesLeft);
    w.F32(result.seconds);
    w.U64(result.poseHash);
    w.Var(replay.frames.size());
    // The first frame is compared with an empty one, not with inputBeforePlay. ParseBody starts
    // from the same empty frame and event position.
    ReplayFrame previous;
    Vector2 lastEvent;
    for (const ReplayFrame& frame : replay.frames) {
        WriteFrame(w, previous, frame, lastEvent);
        previous = frame;
    }
    // `out` is a member of a local, which a plain return would copy.
    return std::move(w.out);
}

// Reads the fields in Body's order and refuses values out of range. It appends to the lists in
// `replay`, so it needs a fresh one, and on false it leaves it partly filled. `problem` is set
// only on failure.
bool ParseBody(std::string_view body, Replay& replay, std::string& problem) {
    Reader r(body);
    replay.gameVersion = r.Text("game version");
    replay.level = r.I32();
    if (!r.failed() && (replay.level < 0 || replay.level > 9999))
        r.Fail("its level " + std::to_string(replay.level) + " is no level number");
    const std::uint8_t mobile = r.U8();
    if (mobile > 1) r.Fail("its control kind is neither desktop nor phone");
    replay.mobile = mobile == 1;
    replay.seed = r.U32();
    replay.fixedAccumulator = r.F64();
    replay.fixedDeltaTime = r.F32();
    replay.maximumDeltaTime = r.F32();
    replay.timeScale = r.F32();
    const std::uint64_t before = r.Var();
    if (before > ReplayCodec::kMaxFrames) r.Fail("it waits longer for PLAY than any player");
    replay.framesBeforePlay = static_cast<std::uint32_t>(before);
    replay.secondsBeforePlay = r.F32();
    // A negated range instead of two opposite tests, so that NaN, for which each comparison is
    // false, is refused too. The limit is ten hours in seconds.
    if (!r.failed() && !(replay.secondsBeforePlay >= 0.0f && replay.secondsBeforePlay <= 36000.0f))
        r.Fail("it waits an impossible time for PLAY");
    {
        ReplayFrame input;
        Vector2 unused;
        ReadFrame(r, ReplayFrame{}, input, unused);
        if (!r.failed() &&
            (!input.pointerEvents.empty() || input.screenWidth != 0 || input.realDelta != 0.0f))
            r.Fail("what the devices said before PLAY holds more than a snapshot");
        replay.inputBeforePlay = input.input;
    }
    // NaN in any of these fails as well. A time scale of 0 is accepted, while both delta times
    // must be above 0.
    if (!r.failed() &&
        !(replay.fixedAccumulator >= 0.0 && replay.fixedAccumulator < 1.0 && replay.fixedDeltaTime > 0.0f &&
          replay.fixedDeltaTime <= 1.0f && replay.maximumDeltaTime > 0.0f &&
          replay.maximumDeltaTime <= 10.0f && replay.timeScale >= 0.0f && replay.timeScale <= 100.0f))
        r.Fail("its clock settings are out of range");
    const std::uint64_t settings = r.Var();
    // The count is checked before the loop, which does not start after a failure, so an absurd
    // count costs no work.
    if (settings > ReplayCodec::kMaxSettings)
        r.Fail("it lists " + std::to_string(settings) + " settings, more than any game has");
    for (std::uint64_t i = 0; i < settings && !r.failed(); ++i) {
        std::string key = r.Text("setting name");
        const int value = r.I32();
        replay.settings.emplace_back(std::move(key), value);
    }
    const std::uint64_t present = r.Var();
    if (present > ReplayCodec::kMaxPresent)
        r.Fail("it lists " + std::to_string(present) + " level items, more than any level has");
    // One byte for eight items, as Body packs them; the bound on i + b keeps the spare bits of the
    // last byte out of the list.
    for (std::uint64_t i = 0; i < present && !r.failed(); i += 8) {
        const std::uint8_t byte = r.U8();
        for (std::uint64_t b = 0; b < 8 && i + b < present; ++b) replay.present.push_back((byte >> b) & 1u);
    }
    ReplayResult& result = replay.result;
    const std::uint8_t end = r.U8();
    // The end is stored as 1 to 3, so 0 is refused and the cast below yields a known value in any
    // replay that is accepted.
    if (!r.failed() && (end < 1 || end > 3))
        r.Fail("its end (" + std::to_string(end) + ") is none of completed, failed, left");
    result.end = static_cast<ReplayEnd>(end);
    result.score = r.I32();
    result.stars = r.I32();
    result.livesLeft = r.I32();
    result.seconds = r.F32();
    result.poseHash = r.U64();
    const std::uint64_t frames = r.Var();
    if (frames > ReplayCodec::kMaxFrames)
        r.Fail("it claims " + std::to_string(frames) + " frames, more than ten hours of play");
    // Every frame takes at least its flags byte: a count beyond the bytes left is a lie, and
    // must not make the reader reserve memory for it.
    if (!r.failed() && frames > r.remaining()) r.Fail("it claims more frames than it holds (cut short?)");
    if (!r.failed()) replay.frames.reserve(frames);
    ReplayFrame previous;
    Vector2 lastEvent;
    for (std::uint64_t i = 0; i < frames && !r.failed(); ++i) {
        ReplayFrame frame;
        ReadFrame(r, previous, frame, lastEvent);
        // Also refuses NaN. A duration of 0 is allowed.
        if (!r.failed() && !(frame.realDelta >= 0.0f && frame.realDelta <= 10.0f))
            r.Fail("frame " + std::to_string(i) + " lasts an impossible time");
        replay.frames.push_back(frame);
        previous = replay.frames.back();
    }
    // The body must be used up exactly; leftover bytes mean that its counts do not describe it.
    if (!r.failed() && !r.atEnd())
        r.Fail("it has " + std::to_string(r.remaining()) + " bytes after its last frame");
    if (r.failed()) {
        problem = r.problem();
        return false;
    }
    return true;
}

// Magic 8, version 2 and body length 4 make 14 bytes; the checksum at the end is not included.
constexpr std::size_t kHeaderBytes = sizeof ReplayCodec::kMagic + 2 + 4;

}  // namespace

// The common reflected CRC-32, as used by zlib and PNG: "123456789" gives 0xcbf43926 and empty
// input gives 0. The table is built on the first call. RunStore seals its kept runs with it too,
// so a change here makes both kinds of file unreadable.
std::uint32_t ReplayCodec::Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xffffffffu;
    // One table lookup stands for the eight single-bit steps of the loop above.
    for (char ch : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xffu] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

// The body is built first because its length goes in front of it.
std::string ReplayCodec::Encode(const Replay& replay) {
    const std::string body = Body(replay);
    Writer w;
    w.out.append(kMagic, sizeof kMagic);
    w.U16(kFormatVersion);
    w.U32(static_cast<std::uint32_t>(body.size()));
    w.out += body;
    // Worked out before U32 appends to `out`, so it covers magic, version, length and body but not
    // itself.
    w.U32(Crc32(w.out));
    return std::move(w.out);
}

// The order of the checks decides which reason is given: the version comes before length and
// checksum, so a file of another format is named as that and not as damaged. On success `problem`
// is left as it was.
std::optional<Replay> ReplayCodec::Decode(std::string_view bytes, std::string& problem) {
    if (bytes.size() > kMaxBytes) {
        problem = "it is " + std::to_string(bytes.size()) + " bytes, larger than any replay (" +
                  std::to_string(kMaxBytes) + ")";
        return std::nullopt;
    }
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        problem = "it is not a replay of this game (no replay header)";
        return std::nullopt;
    }
    if (bytes.size() < kHeaderBytes + 4) {
        problem = "it ends inside its header (cut short?)";
        return std::nullopt;
    }
    // Two bytes of version and four of length. The size check above makes sure they are there, so
    // this Reader cannot run out.
    Reader header(bytes.substr(sizeof kMagic, 6));
    const std::uint16_t version = header.U16();
    const std::uint32_t length = header.U32();
    if (version > kFormatVersion) {
        problem = "it is of replay format " + std::to_string(version) +
                  ", made by a newer version of the game; this one reads format " +
                  std::to_string(kOldestFlyableVersion) + " to " + std::to_string(kFormatVersion);
        return std::nullopt;
    }
    if (version < kOldestFlyableVersion) {
        problem = "it is of replay format " + std::to_string(version) +
                  ", an older one that this version of the game can no longer fly";
        return std::nullopt;
    }
    // A body of 100 bytes makes a file of 14 + 100 + 4 = 118. From here on the size has to match
    // exactly, in both directions.
    const std::size_t expected = kHeaderBytes + static_cast<std::size_t>(length) + 4;
    if (bytes.size() < expected) {
        problem = "it is " + std::to_string(bytes.size()) + " bytes but says it holds " +
                  std::to_string(expected) + " (cut short?)";
        return std::nullopt;
    }
    if (bytes.size() > expected) {
        problem = "it has " + std::to_string(bytes.size() - expected) + " bytes after its end";
        return std::nullopt;
    }
    Reader tail(bytes.substr(expected - 4));
    const std::uint32_t stored = tail.U32();
    if (stored != Crc32(bytes.substr(0, expected - 4))) {
        problem = "its checksum does not match its content (the file is damaged or was edited)";
        return std::nullopt;
    }
    Replay replay;
    // Gets the body alone, without the checksum, so that its test for leftover bytes works.
    if (!ParseBody(bytes.substr(kHeaderBytes, length), replay, problem)) return std::nullopt;
    return replay;
}

std::optional<Replay> ReplayCodec::ReadFile(const std::string& path, std::string& problem) {
    // One byte over the limit is read, so that a larger file is told apart from one just at it.
    const FileText file = ReadRegularFile(path, kMaxBytes + 1);
    if (file.status == FileStatus::TooLarge) {
        problem =
            "replay " + path + ": it is larger than any replay (" + std::to_string(kMaxBytes) + " bytes)";
        return std::nullopt;
    }
    if (file.status != FileStatus::Ok) {
        problem = "replay " + path + ": " + file.problem;
        return std::nullopt;
    }
    std::string why;
    // Decode knows no path, so its reason is caught separately and joined to the file name.
    auto replay = Decode(file.text, why);
    if (!replay) problem = "replay " + path + ": " + why;
    return replay;
}

// Writes, syncs, closes and only then renames, so a failure on the way leaves the file already at
// `path` as it was and removes the temporary one. The folder must exist already.
bool ReplayCodec::WriteFile(const std::string& path, const Replay& replay, std::string& problem) {
    const std::string bytes = Encode(replay);
    // Written beside and renamed over, so a reader never sees half a file.
    const std::string temporary = path + ".part";
    // O_TRUNC clears what a broken-off write may have left under this name, O_NOFOLLOW refuses to
    // write through a symbolic link there, and O_CLOEXEC keeps the descriptor out of programs
    // started meanwhile.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        problem = "replay " + path + ": cannot write it: " + std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        // A write may take fewer bytes than offered, so the loop goes on from `done`. An
        // interrupted call is repeated; a result of 0 counts as failure, or the loop could spin
        // forever.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // The sync comes before the rename, or a crash could leave the final name on data that never
    // reached the disk. The error is saved here because close may overwrite errno.
    const int error = ok ? (::fsync(fd) == 0 ? 0 : errno) : errno;
    ::close(fd);
    if (!ok || error != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        // When the rename is what failed, `error` is 0 and errno has the reason. The message is
        // built before unlink can change errno.
        problem = "replay " + path + ": cannot write it: " + std::strerror(error ? error : errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
