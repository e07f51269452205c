#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Graphic;
}

namespace Vantor {

// Shows the graphics of its own object exactly as another graphic shows: drawn while that one is
// enabled, at its rendered alpha. For a picture made of several graphics of which only one is
// faded (a panel and its words, a counter's numbers and the slash between them), so the parts
// come and go as one.
class FadesWithGraphic : public engine::Component {
public:
    engine::Ref<engine::Graphic> leader;

    void Start() override;
    // After the frame's cross-fade steps, before the picture is drawn.
    void LateUpdate() override;

private:
    void Follow();
};

}  // namespace Vantor
