// Our physics holding a scene handed over as JSON, for the node benchmark: the same loader and
// the same inputs as the native benchmark, driven from JavaScript one step at a time.
#include <emscripten/bind.h>

#include <memory>
#include <string>

#include "bench/peers/OurWorld.h"

namespace {

class WasmWorld {
public:
    explicit WasmWorld(const std::string& json)
        : _scene(std::make_unique<peers::PeerScene>(peers::FromJson(json))), _world(*_scene) {}

    void Step() { _world.Step(); }
    void StepMany(int steps) {
        for (int i = 0; i < steps; ++i) _world.Step();
    }
    int BodyCount() const { return _world.BodyCount(); }
    float X(int body) const { return _world.Position(body).x; }
    float Y(int body) const { return _world.Position(body).y; }
    float Z(int body) const { return _world.Position(body).z; }
    float Speed(int body) const { return _world.Speed(body); }

private:
    std::unique_ptr<peers::PeerScene> _scene;  // the world keeps a reference to it
    peers::OurWorld _world;
};

}  // namespace

EMSCRIPTEN_BINDINGS(ours_physics) {
    emscripten::class_<WasmWorld>("World")
        .constructor<const std::string&>()
        .function("step", &WasmWorld::Step)
        .function("stepMany", &WasmWorld::StepMany)
        .function("bodyCount", &WasmWorld::BodyCount)
        .function("x", &WasmWorld::X)
        .function("y", &WasmWorld::Y)
        .function("z", &WasmWorld::Z)
        .function("speed", &WasmWorld::Speed);
}
