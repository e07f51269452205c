/*
 * Samples the aeroplane's poses in Update and gathers its collisions through the enter and stay
 * callbacks, which both end in Record. Poses and contacts go into two deques ordered by their
 * start, and Forget trims the old ones from the front whenever an entry is added. Touched searches
 * the contacts, and Dump merges both deques into one timeline.
 */
#include "tests/support/FlightRecorder.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace testsupport {

using engine::Time;

bool FlightRecorder::Touched(const std::string& tag, float seconds) const {
    const float since = Time::time() - seconds;
    // Goes by the end of the contact, not its start: at 10 s with a window of 2 s, a touch lasting
    // from 5 s to 8.5 s still counts.
    return std::any_of(_contacts.begin(), _contacts.end(),
                       [&](const Contact& c) { return c.tag == tag && c.endTime >= since; });
}

void FlightRecorder::Forget(float now) {
    while (!_poses.empty() && _poses.front().time < now - keepSeconds) _poses.pop_front();
    while (!_contacts.empty() && _contacts.front().endTime < now - keepSeconds) _contacts.pop_front();
}

void FlightRecorder::Update() {
    const float now = Time::time();
    // The start value of -1e9 lets the first Update sample at once. The clock is game time, so a
    // paused game adds no poses.
    if (now - _lastSample < sampleSeconds) return;
    _lastSample = now;
    Pose pose;
    pose.time = now;
    pose.position = transform().position();
    pose.forward = transform().forward();
    pose.up = transform().up();
    // Without a Rigidbody the speed stays 0.
    if (auto* body = GetComponent<engine::Rigidbody>()) pose.speed = body->velocity().magnitude();
    pose.timeScale = Time::timeScale();
    _poses.push_back(pose);
    Forget(now);
}

void FlightRecorder::Record(const engine::Collision& collision, bool entering) {
    const float now = Time::time();
    engine::GameObject& other = collision.gameObject();
    std::string with = other.name;
    if (engine::GameObject* parent = other.parentObject()) with = parent->name + "/" + with;
    std::string part;
    for (const auto& point : collision.contacts()) {
        if (point.thisCollider) part = point.thisCollider->gameObject().name;
    }
    const float impulse = collision.impulse().magnitude();
    // A contact held step after step is one line, not fifty a second.
    if (!entering) {
        // Searches from the newest contact for the same object and part. If that one ended more
        // than 0.1 s ago the touch counts as a new one: a contact last seen at 5.00 s is extended
        // by a stay at 5.05 s, but a stay at 5.20 s starts another line.
        for (auto it = _contacts.rbegin(); it != _contacts.rend(); ++it) {
            if (it->with != with || it->part != part) continue;
            if (it->endTime < now - 0.1f) break;
            it->endTime = now;
            ++it->steps;
            it->impulse = std::max(it->impulse, impulse);
            return;
        }
    }
    _contacts.push_back({now, now, 1, with, other.tag, part, impulse});
    Forget(now);
}

void FlightRecorder::OnCollisionEnter(const engine::Collision& collision) {
    Record(collision, true);
}

void FlightRecorder::OnCollisionStay(const engine::Collision& collision) {
    Record(collision, false);
}

std::string FlightRecorder::Dump() const {
    std::string text;
    char line[256];
    auto pose = _poses.begin();
    auto contact = _contacts.begin();
    while (pose != _poses.end() || contact != _contacts.end()) {
        // Takes whichever entry is older, the pose first when the times are equal, and empties one
        // deque once the other has run out.
        const bool takePose =
            contact == _contacts.end() || (pose != _poses.end() && pose->time <= contact->time);
        if (takePose) {
            std::snprintf(line, sizeof line,
                          "  %7.2f s  at (%.1f, %.1f, %.1f)  nose (%.2f, %.2f, %.2f)  up (%.2f, %.2f, %.2f)  "
                          "%.1f m/s  time scale %.2f\n",
                          pose->time, pose->position.x, pose->position.y, pose->position.z, pose->forward.x,
                          pose->forward.y, pose->forward.z, pose->up.x, pose->up.y, pose->up.z, pose->speed,
                          pose->timeScale);
            ++pose;
        } else {
            std::snprintf(
                line, sizeof line,
                "  %7.2f s  contact %s [%s] with its %s, until %.2f s (%d steps), impulse %.1f N s\n",
                contact->time, contact->with.c_str(), contact->tag.c_str(), contact->part.c_str(),
                contact->endTime, contact->steps, contact->impulse);
            ++contact;
        }
        text += line;
    }
    return text;
}

}  // namespace testsupport
