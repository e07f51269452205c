/*
 * Raises the font size of the texts under its object while large text is on and puts the kept
 * sizes back when it goes off. ReadOptions passes the setting to Apply, which keeps each size and
 * asks Fitted for the largest one estimated to fit the text's rectangle. The first reading waits
 * for Start; later enables read the option at once.
 */
#include "presentation/LargeText.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/AccessibilityOptions.h"

namespace Vantor {

namespace {

// The characters (not bytes: the labels hold a few arrows) of each line broken by hand.
std::vector<int> LineLengths(const std::string& text) {
    // Starts with one line of 0, so empty text still counts as a line. UTF-8 continuation bytes
    // (10xxxxxx) are skipped, so a three-byte arrow counts once.
    std::vector<int> lines{0};
    for (unsigned char c : text) {
        if (c == '\n')
            lines.push_back(0);
        else if ((c & 0xC0) != 0x80)
            ++lines.back();
    }
    return lines;
}

}  // namespace

int LargeText::Fitted(const std::string& text, int fontSize, float scale, float width, float height) {
    const std::vector<int> lengths = LineLengths(text);
    const int wanted = static_cast<int>(std::round(static_cast<float>(fontSize) * scale));
    // A size of 20 at scale 1.25 tries 25 down to 21; if none fits, 20 is returned without a test.
    for (int size = wanted; size > fontSize; --size) {
        int lines = 0;
        for (int letters : lengths) {
            const float across = static_cast<float>(letters) * kAdvance * static_cast<float>(size);
            // An empty line still takes a row; an estimated 250 across a width of 100 takes 3.
            // Without a positive width no wrapping is counted.
            lines += width > 0.0f ? std::max(1, static_cast<int>(std::ceil(across / width))) : 1;
        }
        const float tall = static_cast<float>(size) * (lines == 1 ? kOneLine : kLineSpacing * lines);
        if (height <= 0.0f || tall <= height) return size;
    }
    return fontSize;
}

void LargeText::OnEnable() {
    AccessibilityOptions::Changed.Attach(this, &LargeText::ReadOptions);
    if (_started) ReadOptions();
}

void LargeText::OnDisable() {
    AccessibilityOptions::Changed.Detach(this, &LargeText::ReadOptions);
}

void LargeText::Start() {
    _started = true;
    ReadOptions();
}

void LargeText::ReadOptions() {
    Apply(AccessibilityOptions::IsOn(AccessibilityOptions::Option::LargeText));
}

void LargeText::Apply(bool on) {
    // Changed is raised for other options too; a second pass would keep the enlarged sizes as the
    // originals and enlarge them again.
    if (on == _applied) return;
    _applied = on;
    if (!on) {
        for (Kept& kept : _kept)
            if (kept.text) kept.text->fontSize = kept.fontSize;
        _kept.clear();
        return;
    }
    for (engine::Text* text : gameObject().GetComponentsInChildren<engine::Text>(true)) {
        _kept.push_back({text, text->fontSize});
        const engine::Rect rect = text->rectTransform().rect();
        text->fontSize = Fitted(text->text, text->fontSize, scale, rect.width, rect.height);
    }
}

}  // namespace Vantor
