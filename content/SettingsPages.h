#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace content {

// The settings screen's pages behind their tabs: one page shows at a time, its tab lit. The
// screen opens on the page it showed last.
class SettingsPages : public engine::Component {
public:
    struct Page {
        engine::Ref<engine::Image> tab;
        engine::Ref<engine::GameObject> page;
    };
    std::vector<Page> pages;

    void Show(size_t index);
    size_t shown() const { return _shown; }

protected:
    void OnEnable() override;

private:
    size_t _shown = 0;
};

}  // namespace content
