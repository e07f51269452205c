#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIPointerEvent.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class SelectionScope;

// The engine's UI service: the screen size the canvases scale to, the canvases in draw order,
// and the routing of pointer events. Screen positions are pixels, origin at the bottom-left
// corner, y up; backends flip window coordinates before calling in.
//
// A press goes to the topmost raycast target under the pointer: the highest canvas
// sortingOrder first, then the graphic drawn last in the canvas's hierarchy. Graphics whose
// raycastTarget is off and subtrees whose canvas groups do not block raycasts are transparent.
// From the hit, the handler of each event is the first object up the hierarchy with an enabled
// component implementing it. Release and click go to the object that took the press (a click
// only when the release is over it too); drags go to the object that took the drag handler at
// the press, wherever the pointer moves. Pointers are independent, so several fingers can hold
// different widgets at once.
class UISystem : public EngineSystem {
public:
    // The current engine's UI service, created on first use.
    static UISystem& Current();
    // The same without creating it; null when there is none (or no engine).
    static UISystem* Find();

    void SetScreenSize(int width, int height);
    Vector2 screenSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    int screenWidth() const { return _width; }
    int screenHeight() const { return _height; }
    // The part of the screen clear of notches, rounded corners and system bars, as pixels kept
    // free at each edge. Root canvases lay out in what is left, so widgets anchored to an edge
    // stay where a thumb can reach and the eye can see them. Insets are clamped to the screen.
    void SetSafeAreaInsets(float left, float right, float top, float bottom);
    // The safe part of the screen in pixels (origin at the bottom left); the whole screen until
    // insets are set.
    Rect safeArea() const;
    // The smallest a control may be drawn (its side) and the smallest a text may be drawn (its
    // font size), in pixels: set by a touch screen's backend from its pixel density, where a
    // fingertip and a phone's reading distance set the floor. 0 (the default) is no floor.
    void SetReadableMinimums(float touchPixels, float textPixels);
    float minimumTouchPixels() const { return _minimumTouchPixels; }
    float minimumTextPixels() const { return _minimumTextPixels; }
    // The font size a text of `fontSize` canvas units is drawn at, in canvas units, under a
    // canvas of `pixelsPerUnit`: never below the readable floor.
    float ShownFontSize(float fontSize, float pixelsPerUnit) const;

    // Pixels a pressed pointer must travel before its drag begins.
    float dragThreshold = 10.0f;

    // Touch ids count up from 0; the mouse buttons are -1 (left), -2 (right) and -3 (middle).
    // A touch ends at its release; the mouse goes on hovering.
    void PointerDown(int pointerId, Vector2 screenPosition);
    void PointerMove(int pointerId, Vector2 screenPosition);
    void PointerUp(int pointerId, Vector2 screenPosition);
    bool IsPointerDown(int pointerId) const;

    // A recording's tap: every pointer event from a device (not the clicks made by code) is
    // appended to it, in order, while it is set.
    void SetPointerTap(std::vector<UIPointerEvent>* tap) { _tap = tap; }
    // While a recording is watched the devices' pointer events are dropped; Deliver routes the
    // recorded ones.
    // The dropped events go to `held` when it is set (the watched recording's own controls).
    void HoldPointersForPlayback(bool hold, std::vector<UIPointerEvent>* held = nullptr) {
        _heldForPlayback = hold;
        _heldTap = hold ? held : nullptr;
    }
    bool pointersHeldForPlayback() const { return _heldForPlayback; }
    void Deliver(const UIPointerEvent& event);
    // Whether the pointer is over a raycast target (so the game can leave it to the UI).
    bool IsPointerOverGameObject(int pointerId) const;
    // The pointer's current record, or null for a pointer the system does not know.
    const PointerEventData* PointerData(int pointerId) const;

    // Every raycast target under the point, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPosition) const;
    // The object of the topmost raycast target under the point, or null.
    GameObject* Raycast(Vector2 screenPosition) const;
    // The same among graphics already listed in draw order (GraphicsInDrawOrder), for many
    // points in one frame.
    static GameObject* Raycast(Vector2 screenPosition, const std::vector<Graphic*>& drawn);

    // Root canvases that draw, first drawn first.
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    // Every drawn graphic of those canvases, first drawn first.
    std::vector<Graphic*> GraphicsInDrawOrder() const;

    // Clicks an object the way a finger would: press and release at the centre of its
    // rectangle, through the normal routing. True when the click reached the object (or an
    // ancestor handling it) and the widget there was active and interactable; false when the
    // object is missing or inactive, something else covers it, or the widget refused.
    bool ClickObjectNamed(const std::string& name);
    bool Click(GameObject& object);

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    void RegisterScope(SelectionScope& scope) { _focus.Register(scope); }
    void UnregisterScope(SelectionScope& scope) { _focus.Unregister(scope); }

    // Key and gamepad focus (see FocusNavigation), run after each frame's layout.
    FocusNavigation& focus() { return _focus; }
    const FocusNavigation& focus() const { return _focus; }

    // Something the layout depends on changed out of sight of the rectangles' own setters (a
    // rectangle or canvas came or went, an object moved to another parent): lay out again.
    void MarkLayoutDirty() { _layoutDirty = true; }

    // Lays out the canvases before the frame's per-frame steps, so Transforms read there are
    // current even after the hierarchy changed. Frames where nothing the layout reads has changed
    // (no rectangle moved directly, no canvas scaled or moved, nothing added, removed or
    // re-parented) skip it: it would write the same positions again. Then the keys and the
    // gamepad move the focus.
    void InputUpdate() override;

private:
    struct PointerState {
        PointerEventData data;
        bool down = false;
        std::vector<Ref<GameObject>> hovered;
    };
    struct ClickResult {
        Ref<GameObject> target;
        bool accepted = false;
    };

    PointerState& StateFor(int pointerId);
    // False for a device's event dropped while a recording plays; a taken one is tapped.
    bool TakeEvent(UIPointerEvent::Kind kind, int pointerId, Vector2 position);
    void MoveNow(int pointerId, Vector2 screenPosition);
    void Track(PointerState& pointer, Vector2 position);
    void ProcessMove(PointerState& pointer);
    void ProcessDrag(PointerState& pointer);
    ClickResult Release(int pointerId, Vector2 position);
    void HandleEnterExit(PointerState& pointer, GameObject* newEnter);
    void LayoutAll();
    bool LayoutIsCurrent() const;
    void CollectGraphics(GameObject& object, bool isCanvasRoot, std::vector<Graphic*>& out) const;

    int _width = 1280;
    int _height = 720;
    float _insetLeft = 0.0f, _insetRight = 0.0f, _insetTop = 0.0f, _insetBottom = 0.0f;
    float _minimumTouchPixels = 0.0f, _minimumTextPixels = 0.0f;
    std::map<int, PointerState> _pointers;
    std::vector<Ref<Canvas>> _canvases;
    int _syntheticDepth = 0;
    std::vector<UIPointerEvent>* _tap = nullptr;
    std::vector<UIPointerEvent>* _heldTap = nullptr;
    bool _heldForPlayback = false;
    bool _delivering = false;
    bool _layoutDirty = true;
    friend class RectTransform;
    uint64_t _positionEdits = 0;  // direct position edits of laid-out transforms, counted by them
    uint64_t _laidOutEdits = 0;
    FocusNavigation _focus;
};

}  // namespace engine
