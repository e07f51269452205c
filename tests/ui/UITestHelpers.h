/*
 * Shared base for the UI tests: it sets up a known screen and canvas, offers builders for placed
 * panels, images and buttons, and keeps one event list that recorders and button listeners append
 * to. A test builds its objects, drives the pointer through ui(), then compares the list with the
 * expected order. The list outlives each test, so the fixture's constructor empties it first.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "tests/support/EngineFixture.h"

namespace uitest {

// An inline function's static is one object across the whole program, so helpers here and
// listeners in any test file write to the same list.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Writes every pointer event it gets as "name:kind#pointer".
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Note("beginDrag", e); }
    void OnDrag(engine::PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(engine::PointerEventData& e) override { Note("endDrag", e); }
    void OnPointerEnter(engine::PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(engine::PointerEventData& e) override { Note("exit", e); }

private:
    // A press by pointer 0 on an object named A becomes "A:down#0". The pointer id keeps events of
    // several fingers apart.
    void Note(const char* kind, const engine::PointerEventData& e) {
        Events().push_back(name() + ":" + kind + "#" + std::to_string(e.pointerId));
    }
};

// A 1280x720 screen with one canvas at its reference resolution, so canvas units are pixels.
class UITest : public testsupport::EngineTest {
protected:
    // The screen size is set before the canvas is made, and the canvas must exist before Panel is
    // called without a parent.
    UITest() {
        Events().clear();
        ui().SetScreenSize(1280, 720);
        canvas = MakeCanvas("Canvas", 0);
    }

    engine::UISystem& ui() { return engine::UISystem::Current(); }

    // Only creates and returns a canvas. The canvas member stays the one from the constructor, so
    // objects meant for another canvas need it passed as their parent.
    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        engine::Canvas* c = NewObject(name)->AddComponent<engine::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // A rectangle placed by its bottom-left corner in the parent's bottom-left-based units.
    engine::RectTransform& Place(engine::GameObject& object, engine::Vector2 bottomLeft,
                                 engine::Vector2 size) {
        engine::RectTransform& rt = engine::RectTransform::GetOrAdd(object);
        // With both anchors on the parent's bottom-left corner the size delta is the size itself,
        // and with the pivot at the object's own corner the anchored position is that corner.
        // Position {100, 100} with size {200, 20} thus covers x 100 to 300 and y 100 to 120.
        rt.SetAnchorMin({0.0f, 0.0f});
        rt.SetAnchorMax({0.0f, 0.0f});
        rt.SetPivot({0.0f, 0.0f});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(bottomLeft);
        return rt;
    }

    // A null parent means the fixture's canvas. The object gets no image, so a test that wants it
    // drawn or hit adds one itself.
    engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 bottomLeft,
                              engine::Vector2 size) {
        engine::GameObject* o = NewObject(name, parent ? parent : &canvas->gameObject());
        Place(*o, bottomLeft, size);
        return o;
    }

    engine::Image* ImageAt(const std::string& name, engine::GameObject* parent, engine::Vector2 bottomLeft,
                           engine::Vector2 size) {
        return Panel(name, parent, bottomLeft, size)->AddComponent<engine::Image>();
    }

    // A button whose clicks are written to the event list as "name:onClick".
    engine::Button* ButtonAt(const std::string& name, engine::GameObject* parent, engine::Vector2 bottomLeft,
                             engine::Vector2 size) {
        engine::Image* image = ImageAt(name, parent, bottomLeft, size);
        engine::Button* button = image->gameObject().AddComponent<engine::Button>();
        // The name is captured by value, since the listener is called long after this function has
        // returned.
        button->onClick.AddListener([name] { Events().push_back(name + ":onClick"); });
        return button;
    }

    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
