#include "content/GuidanceUi.h"

#include "content/UiBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/TargetMarker.h"

namespace content {

using engine::Color;
using engine::GameObject;

void BuildGuidanceUi(GameObject& root) {
    GameObject& canvas = MakeCanvas("GuidanceUI", &root, 5);
    auto* guide = canvas.AddComponent<Vantor::TargetMarker>();
    guide->canvas = canvas.GetComponent<engine::Canvas>();
    guide->targetColor = palette::kAccent;
    guide->shopColor = kShopGuideColor;
    // The flight interface's corners and top: lives, fuel, delivery counter, score, star and
    // diamond counters, pause, the help button and the touch stick; and the hint band while a
    // lesson or a hint shows in it.
    guide->keepClearOf = {"Lives",         "Fuel",        "ItemPlate",    "ScoreText",
                          "CountersPlate", "PauseButton", "ControlsBack", "TouchStick/Base",
                          "LessonBand",    "EmptyInfo",   "CaptionPlate"};

    const engine::Vector2 centre{0.5f, 0.5f};
    // Room for two lines of words a phone can read (16 CSS px) under the parcel.
    constexpr float kSize = 124.0f;
    GameObject& marker = MakeNode("TargetMarker", canvas, UiRect::At(centre, {0, 0}, {kSize, kSize}));
    // A dark disc that reads over sky and grass alike, with the parcel, the distance and the
    // height difference on it.
    MakeImage("Halo", marker, UiRect::At(centre, {0, 0}, {kSize, kSize}), engine::Sprite::Circle,
              Color(0.1f, 0.15f, 0.3f, 0.75f))
        .raycastTarget = false;
    engine::Image& ring = MakeImage("Ring", marker, UiRect::At(centre, {0, 0}, {kSize - 4, kSize - 4}),
                                    engine::Sprite::Ring, palette::kAccent);
    ring.raycastTarget = false;
    engine::Image& icon = MakeImage("Icon", marker, UiRect::At(centre, {0, 30}, {32, 32}),
                                    engine::Sprite::Parcel, palette::kAccent);
    icon.raycastTarget = false;
    guide->icon = &icon;
    engine::Image& pointer = MakeImage("Pointer", marker, UiRect::At(centre, {0, 0}, {24, 24}),
                                       engine::Sprite::Circle, palette::kAccent);
    pointer.raycastTarget = false;
    engine::Text& distance = MakeText("Distance", marker, UiRect::At(centre, {0, -2}, {120, 30}), "", 27);
    distance.raycastTarget = false;
    engine::Text& height = MakeText("Height", marker, UiRect::At(centre, {0, -32}, {120, 30}), "", 27);
    height.raycastTarget = false;
    guide->marker = &RectOf(marker);
    guide->pointer = &RectOf(pointer.gameObject());
    guide->distanceText = &distance;
    guide->heightText = &height;
    guide->tinted = &ring;
    guide->pointerOffset = kSize * 0.5f;
    marker.SetActive(false);
}

}  // namespace content
