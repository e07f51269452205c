#pragma once

#include <memory>
#include <string>

namespace engine {

// Shared by an object and every handle to it: handles test it instead of touching the
// object, so a handle outliving its target is a checked state, never a dangling pointer.
struct ObjectLife {
    bool alive = true;
};

// Base of everything a scene owns (scene objects and components).
class Object {
public:
    Object() : _life(std::make_shared<ObjectLife>()) {}
    virtual ~Object() { _life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectLife>& Life() const { return _life; }
    bool IsAlive() const { return _life->alive; }
    // True once destruction was requested, although the object lives until the end of the frame.
    bool IsDestroyRequested() const { return _destroyRequested; }

protected:
    friend class Engine;
    void MarkDead() { _life->alive = false; }
    bool _destroyRequested = false;

private:
    std::shared_ptr<ObjectLife> _life;
};

// Requests destruction at the end of the frame (or after a delay in scaled seconds).
// Destroying a scene object destroys its components and children with it.
void Destroy(Object* object, float delaySeconds = 0.0f);

}  // namespace engine
