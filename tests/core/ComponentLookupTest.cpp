// Type lookups answer as dynamic_cast would, whatever the class's place in a hierarchy with
// several bases: the cached offsets must land on the right subobject.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

struct Clickable {
    virtual ~Clickable() = default;
    virtual int Clicks() const = 0;
    int padding[3] = {1, 2, 3};  // so the interface does not sit at the object's start
};
struct Tinted {
    virtual ~Tinted() = default;
    float tint = 0.25f;
};
struct Widget : engine::Component {
    int widgetValue = 11;
};
// Component first, then two interfaces: both interfaces sit at an offset inside the object.
struct Knob : Widget, Clickable, Tinted {
    int Clicks() const override { return 7; }
};
// The interface first and the component after it: the component part itself is offset.
struct Lamp : Clickable, engine::Component {
    int Clicks() const override { return 3; }
};
struct Other : engine::Component {};

class ComponentLookupTest : public testsupport::EngineTest {};

TEST_F(ComponentLookupTest, LookupsFindEveryBaseAtItsOwnAddress) {
    GameObject* a = GameObject::Create("A");
    Knob* knob = a->AddComponent<Knob>();
    Lamp* lamp = a->AddComponent<Lamp>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Other>();

    // Twice each: the first answer is learnt, the second read from the table.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(a->GetComponent<Knob>(), knob);
        EXPECT_EQ(a->GetComponent<Widget>(), static_cast<Widget*>(knob));
        EXPECT_EQ(a->GetComponent<Lamp>(), lamp);
        EXPECT_EQ(a->GetComponent<Other>(), nullptr);
        EXPECT_EQ(b->GetComponent<Knob>(), nullptr);

        std::vector<Clickable*> clickables = a->GetComponents<Clickable>();
        ASSERT_EQ(clickables.size(), 2u);
        EXPECT_EQ(clickables[0], static_cast<Clickable*>(knob));
        EXPECT_EQ(clickables[1], static_cast<Clickable*>(lamp));
        EXPECT_EQ(clickables[0]->Clicks(), 7);
        EXPECT_EQ(clickables[1]->Clicks(), 3);

        Tinted* tinted = a->GetComponent<Tinted>();
        ASSERT_EQ(tinted, static_cast<Tinted*>(knob));
        EXPECT_EQ(tinted->tint, 0.25f);
        EXPECT_EQ(engine::FindObjectOfType<Lamp>(), lamp);
        EXPECT_EQ(engine::FindObjectsOfType<Widget>().size(), 1u);
    }
}

// A name found anywhere, then a path below it: what Find's root-based paths cannot reach.
TEST_F(ComponentLookupTest, ANameFoundAnywhereThenAPathBelowIt) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* marker = NewObject("Marker", canvas);
    GameObject* height = NewObject("Height", marker);
    EXPECT_EQ(GameObject::Find("Marker/Height"), nullptr) << "Find's paths start at a root";
    EXPECT_EQ(GameObject::FindNamedThenBelow("Marker/Height"), height);
    EXPECT_EQ(GameObject::FindNamedThenBelow("Marker"), marker);
    EXPECT_EQ(GameObject::FindNamedThenBelow("Marker/Width"), nullptr);
    EXPECT_EQ(GameObject::FindNamedThenBelow("Nothing/Height"), nullptr);
    marker->SetActive(false);
    EXPECT_EQ(GameObject::FindNamedThenBelow("Marker/Height"), nullptr) << "only a shown object is found";
}

}  // namespace
