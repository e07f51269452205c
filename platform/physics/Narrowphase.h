#pragma once

#include "platform/physics/ContactManifold.h"
#include "platform/physics/ShapeGeometry.h"

namespace engine {

// Contact generation between two placed shapes. Points are produced down to a separation of
// `margin` (positive: still apart), so the solver can stop bodies just before they touch.
struct Narrowphase {
    // Fills out (normals from a towards b) and returns whether any point was found. Pairs of two
    // surfaces (height fields, meshes) never collide.
    static bool Collide(const ShapeGeometry& a, const Pose& poseA, const ShapeGeometry& b, const Pose& poseB,
                        float margin, ContactManifold& out);
    // A lower bound of the distance between the two (negative when overlapping), used to advance
    // fast bodies safely; values beyond maxDistance are only reported as "at least maxDistance".
    static float Distance(const ShapeGeometry& a, const Pose& poseA, const ShapeGeometry& b,
                          const Pose& poseB, float maxDistance);
    // Whether the two volumes touch or overlap.
    static bool Overlap(const ShapeGeometry& a, const Pose& poseA, const ShapeGeometry& b, const Pose& poseB);
};

}  // namespace engine
