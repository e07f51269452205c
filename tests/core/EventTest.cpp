/*
 * Checks how an event orders, counts and skips its handlers, using handlers that append to the
 * shared log g_heard. A listener attaches Hear to g_event when enabled and detaches it when
 * disabled, so making one is enough to subscribe it. Tests that want another handler therefore
 * detach Hear first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "tests/support/EngineFixture.h"

namespace {

std::vector<std::string> g_heard;
engine::Event<> g_event;
engine::Event<> g_inner;

class Listener : public engine::Component {
public:
    std::string label = "L";
    void Hear() { g_heard.push_back(label); }
    void Other() { g_heard.push_back(label + ".other"); }
    void RaiseInner() {
        g_heard.push_back(label + " raises");
        g_inner.Raise();
        g_heard.push_back(label + " continues");
    }
    void OnEnable() override { g_event.Attach(this, &Listener::Hear); }
    void OnDisable() override { g_event.Detach(this, &Listener::Hear); }
};

void StaticHandler() {
    g_heard.push_back("static");
}

class EventTest : public testsupport::EngineTest {
protected:
    EventTest() {
        g_heard.clear();
        // Events are globals, and a test may leave a handler attached, so both start over empty
        // here; a leftover would be counted by the next test.
        g_event = {};
        g_inner = {};
    }
    Listener* Make(const std::string& label) {
        auto* l = NewObject(label)->AddComponent<Listener>();
        // Hear is already attached by now, but it reads the label only when the event is raised.
        l->label = label;
        return l;
    }
};

TEST_F(EventTest, RaisingWithoutHandlersDoesNothing) {
    EXPECT_FALSE(g_event.HasHandlers());
    g_event.Raise();
    EXPECT_TRUE(g_heard.empty());
}

TEST_F(EventTest, HandlersRunInAttachmentOrderAndDuplicatesCount) {
    Listener* a = Make("A");
    Make("B");
    g_event.Attach(&StaticHandler);
    g_event.Attach(a, &Listener::Hear);  // A twice
    g_event.Raise();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A", "B", "static", "A"}));

    g_heard.clear();
    // Of A, B, static, A the final entry goes; dropping the first A would leave B ahead of A.
    g_event.Detach(a, &Listener::Hear);   // the last attachment of A goes
    g_event.Detach(a, &Listener::Other);  // never attached: nothing changes
    g_event.Detach(&StaticHandler);
    g_event.Raise();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A", "B"}));
}

TEST_F(EventTest, DisabledAndReenabledComponentHearsOnce) {
    Listener* a = Make("A");
    a->SetEnabled(false);
    g_event.Raise();
    EXPECT_TRUE(g_heard.empty());
    a->SetEnabled(true);
    g_event.Raise();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A"}));
}

TEST_F(EventTest, DestroyedReceiverStillCountsButIsSkipped) {
    Listener* a = Make("A");
    g_event.Detach(a, &Listener::Hear);
    g_event.Attach(a, &Listener::Other);  // never detached
    engine::Destroy(&a->gameObject());
    StepFrames(1);
    EXPECT_TRUE(g_event.HasHandlers());
    // The entry outlives its receiver, so a count above zero does not promise that a raise calls
    // anything.
    EXPECT_EQ(g_event.HandlerCount(), 1);
    g_event.Raise();  // would read freed memory if called
    EXPECT_TRUE(g_heard.empty());
}

TEST_F(EventTest, NestedRaisesFinishInsideTheOuterOne) {
    Listener* a = Make("A");
    Listener* b = Make("B");
    g_event.Detach(a, &Listener::Hear);
    g_event.Detach(b, &Listener::Hear);
    g_event.Attach(a, &Listener::RaiseInner);
    // B listens to the inner event only, so its entry can come only from the nested raise.
    g_inner.Attach(b, &Listener::Hear);
    g_event.Raise();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A raises", "B", "A continues"}));
}

}  // namespace
