#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "presentation/AccessibilityOptions.h"

namespace engine {
class Text;
}

namespace Vantor {

// On a canvas: while the player wants larger interface text, every label below it (shown or
// not) is drawn at AccessibilityOptions::kLargeTextScale times its size, as far as its rectangle
// leaves room: a one-line label grows no taller than its rectangle and no wider than the
// rectangle holds at the font's widest average letter, so a label never spills onto its
// neighbours. Switched off, every label gets its own size back.
class LargeText : public engine::Component {
public:
    float scale = AccessibilityOptions::kLargeTextScale;
    // The font's advance, as a share of its size, that a line of capitals and digits averages at
    // most; the height one line's letters take, and the spacing of several lines (DejaVu Sans).
    static constexpr float kAdvance = 0.66f;
    static constexpr float kOneLine = 1.05f;
    static constexpr float kLineSpacing = 1.17f;

    // The size `text`, built at `fontSize`, is drawn at with the scale in a rectangle `width` by
    // `height` canvas units: the largest up to fontSize × scale whose lines, wrapped at the
    // rectangle's width as the renderer wraps them, still fit its height; never below fontSize.
    static int Fitted(const std::string& text, int fontSize, float scale, float width, float height);

    bool applied() const { return _applied; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ReadOptions();
    void Apply(bool on);

    struct Kept {
        engine::Ref<engine::Text> text;
        int fontSize;
    };
    std::vector<Kept> _kept;
    bool _applied = false;
    bool _started = false;
};

}  // namespace Vantor
