/*
 * Builds a canvas with one marker of stacked images and a distance label, then hands the marker,
 * its pointer and the label to a TargetMarker component on the canvas, which starts with the
 * marker hidden.
 */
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

    const engine::Vector2 centre{0.5f, 0.5f};
    GameObject& marker = MakeNode("TargetMarker", canvas, UiRect::At(centre, {0, 0}, {96, 96}));
    // A bright disc that reads over sky and grass alike, the parcel on it, the distance below.
    MakeImage("Halo", marker, UiRect::At(centre, {0, 0}, {96, 96}), engine::Sprite::Circle,
              Color(0.1f, 0.15f, 0.3f, 0.75f))
        .raycastTarget = false;
    // Four units smaller than the halo, so a dark rim 2 units wide stays visible around it.
    MakeImage("Ring", marker, UiRect::At(centre, {0, 0}, {92, 92}), engine::Sprite::Ring, palette::kAccent)
        .raycastTarget = false;
    MakeImage("Icon", marker, UiRect::At(centre, {0, 8}, {44, 44}), engine::Sprite::Parcel, palette::kAccent)
        .raycastTarget = false;
    engine::Image& pointer = MakeImage("Pointer", marker, UiRect::At(centre, {0, 0}, {26, 26}),
                                       engine::Sprite::Circle, palette::kAccent);
    pointer.raycastTarget = false;
    engine::Text& distance = MakeText("Distance", marker, UiRect::At(centre, {0, -26}, {120, 30}), "", 22);
    // Like the images, the label ignores raycasts, so the marker never takes a press meant for
    // something beneath it.
    distance.raycastTarget = false;
    guide->marker = &RectOf(marker);
    guide->pointer = &RectOf(pointer.gameObject());
    guide->distanceText = &distance;
    // Only the marker is switched off: the component sits on its parent canvas, so it stays active
    // and can show the marker again.
    marker.SetActive(false);
}

}  // namespace content
