#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace Vantor {

class FuelController;

// What the three fuel gauges share: hidden until take-off, faded with the flight (pause,
// resume, failure, revive), the full bar dimmed as the tank empties, blinking while low.
// Each gauge shows the level its own way.
class FuelGauge : public engine::Component {
public:
    engine::Ref<engine::Image> barFuelFull;
    engine::Ref<engine::Image> barFuelLow;
    // Normalized value where full fuel bar starts to disappear.
    float blendStart = 0.5f;
    // Normalized value where full fuel bar is no longer visible at all.
    float blendEnd = 0.2f;

    void FadeIn();
    void FadeOut();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

protected:
    // Start's own extras, after the fuel model and the canvas group were found.
    virtual void StartGauge() {}
    float Fuel() const;
    bool HasFuelModel() const { return static_cast<bool>(_fuelController); }
    // The full bar's alpha for a level: 1 from blendStart up, none from blendEnd down.
    void DimFullBar(float level);
    void Blink(float level);

private:
    engine::Ref<FuelController> _fuelController;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _isBlinking = false;
    float _blinkStartTime = 0.0f;
};

}  // namespace Vantor
