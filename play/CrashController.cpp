/*
 * Sorts the hull's physics contacts into nothing, a scrape, a hit or a crash, and plays out the
 * result. A new collision runs from OnCollisionEnter through GradeCollision to Grade, and the
 * answer picks RegisterHit, RegisterCrash or Scrape; a lasting contact is graded the same way but
 * acts on a crash alone. While the hub's bCrashed flag is set, RegisterCrash and OnCollisionStay
 * return early, so one crash asks for one reset.
 */
#include "play/CrashController.h"

#include <algorithm>
#include <cstdio>

#include "hub/MainManager.h"
#include "hub/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/NoiseAndScratches.h"
#include "play/ObjectResetter.h"
#include "presentation/AccessibilityOptions.h"
#include "presentation/Captions.h"
#include "presentation/FlightFeedback.h"

namespace Vantor {

void CrashController::Start() {
    _soundSource = GetComponent<engine::AudioSource>();
    m_MainManager = MainManager::Instance();
    _feedback = GetComponent<FlightFeedback>();
}

// Matches by object name, so renaming that child would make OnCollisionEnter ignore its contacts.
bool CrashController::IsHull(const engine::ContactPoint& contact) {
    return contact.thisCollider && contact.thisCollider->gameObject().name == "Collider";
}

bool CrashController::IsScenery(const engine::Collider& other) {
    if (other.isTrigger) return false;
    if (other.gameObject().CompareTag(Tags::TakeOffPlatform)) return false;
    const engine::Rigidbody* body = other.attachedRigidbody();
    return !body || body->isKinematic();
}

namespace {

// How the aeroplane comes into a surface: its speed into it (m/s) and the angle (degrees)
// between its path and the surface.
struct Approach {
    float sink;
    float angle;
};

// The normal must have unit length, and sink is positive on the way in. Falling at 3 m/s while
// moving at 4 m/s along level ground gives speed 5, sink 3 and an angle of about 37 degrees.
Approach ApproachOf(engine::Vector3 velocity, engine::Vector3 normal) {
    const float sink = -engine::Vector3::Dot(velocity, normal);
    const float speed = velocity.magnitude();
    // A sink of zero or less skips the division, which also covers a speed of zero; the cap keeps
    // rounding from handing Asin more than 1.
    const float angle =
        sink > 0.0f ? engine::Mathf::Asin(std::min(1.0f, sink / speed)) * engine::Mathf::Rad2Deg : 0.0f;
    return {sink, angle};
}

}  // namespace

CrashController::Contact CrashController::Grade(engine::Vector3 velocity, engine::Vector3 normal) const {
    const Approach approach = ApproachOf(velocity, normal);
    // Tested before the angle, so a slow touch is harmless however steep. With the default limits,
    // sink 3 at 37 degrees is a crash, but at 9 degrees a scrape.
    if (approach.sink <= touchSinkSpeed) return Contact::Touch;
    return approach.sink > scrapeSinkSpeed || approach.angle > scrapeAngle ? Contact::Crash : Contact::Scrape;
}

// The contact points are summed into point, so it must come in as zero; it becomes their average
// only past the early return, and OnCollisionEnter reads it only for a scrape.
CrashController::Contact CrashController::GradeCollision(const engine::Collision& collision,
                                                         engine::Vector3& point) const {
    engine::Vector3 normal;
    int hull = 0;
    for (const auto& contact : collision.contacts()) {
        if (!IsHull(contact)) continue;
        normal += contact.normal;
        point += contact.point;
        ++hull;
    }
    // Touch here also stands for the platform and free bodies, leaving them to the impulse tests
    // in OnCollisionEnter.
    if (hull == 0 || !collision.collider() || !IsScenery(*collision.collider())) return Contact::Touch;
    point = point / static_cast<float>(hull);
    // Any hit on scenery is a crash, however the aeroplane met it (a spinning wing tip can strike
    // hard while the aeroplane itself barely sinks).
    if (collision.impulse().magnitude() > hitImpulse) {
        engine::Log::Info("CrashController hit scenery: " + collision.gameObject().name);
        return Contact::Crash;
    }
    // The collision gives the other side's velocity relative to ours.
    const engine::Vector3 velocity = -collision.relativeVelocity();
    // Several contacts can add up to a normal longer than 1, which would inflate the sink speed.
    const engine::Vector3 out = normal.normalized();
    const Contact graded = Grade(velocity, out);
    if (graded == Contact::Crash) {
        const Approach approach = ApproachOf(velocity, out);
        char figures[64];
        std::snprintf(figures, sizeof figures, " (%.1f m/s at %.0f degrees)",
                      static_cast<double>(approach.sink), static_cast<double>(approach.angle));
        engine::Log::Info("CrashController came into scenery too steeply: " + collision.gameObject().name +
                          figures);
    }
    return graded;
}

void CrashController::OnCollisionEnter(const engine::Collision& collision) {
    engine::Log::Info("CrashController OnCollisionEnter: " + collision.gameObject().name);
    const auto& contacts = collision.contacts();
    if (contacts.empty()) return;
    if (std::none_of(contacts.begin(), contacts.end(), IsHull)) return;
    const float strength = collision.impulse().magnitude();
    engine::Vector3 point;
    const Contact graded = GradeCollision(collision, point);
    // On the platform, with the default thresholds, an impulse of 7 is a hit only, and 12 is both
    // a hit and a crash.
    if (strength > hitImpulse || graded == Contact::Crash) RegisterHit();
    if (strength > crashImpulse || graded == Contact::Crash)
        RegisterCrash();
    else if (graded == Contact::Scrape)
        Scrape(point);
}

// RegisterHit does not look at bCrashed, so without the test here a contact still graded a crash
// would repeat the sound and the flash at each step.
void CrashController::OnCollisionStay(const engine::Collision& collision) {
    // Pressed on along scenery: turning into it is graded as coming into it.
    if (MainManager::Instance()->bCrashed) return;
    engine::Vector3 point;
    if (GradeCollision(collision, point) == Contact::Crash) Crash();
}

void CrashController::Crash() {
    RegisterHit();
    RegisterCrash();
}

void CrashController::Scrape(engine::Vector3 point) {
    const float now = engine::Time::time();
    // A dropped scrape does not restart the wait: after one at 10.0 s, one at 10.3 is dropped and
    // one at 10.5 shows.
    if (now - _lastScrape < scrapeRepeatSeconds) return;
    _lastScrape = now;
    engine::Log::Info("Scrape");
    if (_soundSource && _soundSource->isActiveAndEnabled()) _soundSource->PlayOneShot(crash, scrapeVolume);
    if (_feedback) _feedback->Scrape(point);
}

void CrashController::RegisterHit() {
    engine::Log::Info("RegisterHit");
    if (_soundSource && _soundSource->isActiveAndEnabled()) {
        _soundSource->PlayOneShot(crash);
        Captions::Heard(crash);
    }
    StartCoroutine(CollisionCameraAnimation());
}

engine::Routine CrashController::CollisionCameraAnimation() {
    // Screen noise is a flash of the whole picture: not for a player who asked for reduced motion.
    if (AccessibilityOptions::IsOn(AccessibilityOptions::Option::ReducedMotion)) co_return;
    engine::Ref<engine::NoiseAndScratches> noise(engine::FindObjectOfType<engine::NoiseAndScratches>());
    if (!noise) co_return;
    noise->SetEnabled(true);
    co_await engine::WaitForSeconds(1.0f);
    // The effect may have gone during the wait, so the reference is tested again.
    if (noise) noise->SetEnabled(false);
}

void CrashController::RegisterCrash() {
    engine::Log::Info("RegisterCrash");
    // Crash is public and may be called before Start has filled the reference.
    MainManager* hub = m_MainManager ? m_MainManager.get() : MainManager::Instance();
    if (hub->bCrashed) return;
    hub->bCrashed = true;
    if (_soundSource) {
        _soundSource->PlayOneShot(hit);
        Captions::Heard(hit);
    }
    if (auto* resetter = GetComponent<ObjectResetter>()) resetter->DelayedReset(0.4f);
}

}  // namespace Vantor
