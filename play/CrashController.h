#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
struct ContactPoint;
}  // namespace engine

class MainManager;

namespace Vantor {

class FlightFeedback;

// Grades the aeroplane's collisions by impulse: above the hit threshold a sound and a
// moment of screen noise; above the crash threshold the aeroplane is put back to its start.
//
// Scenery (the ground and every solid but the take-off platform and free bodies) is graded by
// one stricter rule a player can learn from the way the aeroplane comes in: a touch sinking into
// it no faster than touchSinkSpeed is nothing; a scrape (shallow and sinking slowly) costs
// nothing but a scraping sound, a small jolt and a puff of dust; anything harder, and any hit, is
// a crash. The platform keeps the impulse grading alone, so landing back on the deck is as it
// always was.
class CrashController : public engine::Component {
public:
    float crashImpulse = 10.0f;
    float hitImpulse = 5.0f;
    // Played for a hit (the names have always been this way round).
    std::shared_ptr<engine::AudioClip> crash;
    // Played for a crash.
    std::shared_ptr<engine::AudioClip> hit;

    // Into scenery: at or below this speed (m/s) into its surface a touch is silent.
    float touchSinkSpeed = 1.0f;
    // A scrape sinks into the surface no faster than this (m/s) ...
    float scrapeSinkSpeed = 5.0f;
    // ... and meets it at no more than this many degrees; beyond either it is a crash.
    float scrapeAngle = 30.0f;
    // Scrapes in quick succession (sliding over bumps) sound and show once in this many seconds.
    float scrapeRepeatSeconds = 0.4f;
    float scrapeVolume = 0.5f;

    // What the rule makes of the aeroplane meeting scenery with this velocity relative
    // to it; `normal` points out of the surface, towards the aeroplane.
    enum class Contact { Touch, Scrape, Crash };
    Contact Grade(engine::Vector3 velocity, engine::Vector3 normal) const;

    // True for a contact of the aeroplane's hull, the colliders on its child "Collider".
    static bool IsHull(const engine::ContactPoint& contact);
    // True for the ground and every solid that is not the take-off platform or a free body.
    static bool IsScenery(const engine::Collider& other);

    // A crash not made by one collision (the aeroplane stranded where it cannot fly on): the
    // same sound, picture and reset as any crash.
    void Crash();

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    void RegisterHit();
    void RegisterCrash();
    engine::Routine CollisionCameraAnimation();
    // The scenery rule for one step of a collision of the hull.
    Contact GradeCollision(const engine::Collision& collision, engine::Vector3& point) const;
    void Scrape(engine::Vector3 point);

    engine::Ref<engine::AudioSource> _soundSource;
    engine::Ref<MainManager> m_MainManager;
    engine::Ref<FlightFeedback> _feedback;
    float _lastScrape = -1e9f;
};

}  // namespace Vantor
