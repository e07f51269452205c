#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Object.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

// The pose of a scene object: local position, rotation and scale under its parent, with the
// world pose derived from the chain of parents. The hierarchy itself is kept by GameObject.
class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}

    GameObject& gameObject() const { return *_gameObject; }
    const std::string& name() const;

    const Vector3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& value) {
        _localPosition = value;
        NotePositionEdit();
        MarkPositionDirty();
    }
    const Quaternion& localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& value) {
        _localRotation = value.normalized();
        MarkWorldDirty();
    }
    const Vector3& localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& value) {
        _localScale = value;
        MarkWorldDirty();
    }
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 position() const { return World().position; }
    void SetPosition(const Vector3& value);
    Quaternion rotation() const { return World().rotation; }
    void SetRotation(const Quaternion& value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // Product of the scales down the chain; exact only without skew.
    Vector3 lossyScale() const { return World().lossyScale; }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    const Matrix4x4& localToWorldMatrix() const { return WorldMatrix(); }
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // Directions take the rotation only; vectors take rotation and scale; neither translation.
    Vector3 TransformDirection(const Vector3& direction) const { return World().rotation * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());

    Transform* parent() const;
    // Keeps the world pose unless told otherwise; parenting under a descendant is refused.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // A child by name, or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    // Counts the changes of the world pose (this transform's or any ancestor's): a reader that
    // kept the last count it saw knows whether the pose moved since, without comparing poses.
    uint64_t worldVersion() const {
        World();
        return _worldVersion;
    }
    // The world pose no longer holds: this transform or its parent chain changed. Called by the
    // setters and by the hierarchy when the parent changes.
    void MarkWorldDirty();

    // Counts every later change of this transform's own position (local or world) in `counter`,
    // for a layout that derives positions and would otherwise have to look at every transform to
    // notice a direct edit. Null stops the counting.
    void CountPositionEdits(uint64_t* counter) { _positionEdits = counter; }

private:
    // The world pose, derived from the parent's on first use after a change and kept until
    // the next one, so reading it costs one lookup however deep the object sits.
    struct WorldPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 lossyScale{1.0f, 1.0f, 1.0f};
    };
    const WorldPose& World() const {
        if (_worldDirty) Recompute();
        return _world;
    }
    // The matrix waits for its first reader: most moved transforms (birds, projectiles) are only
    // read for their pose, and their children are the matrix's other readers.
    const Matrix4x4& WorldMatrix() const {
        World();
        if (_matrixStale) ComputeMatrix();
        return _worldMatrix;
    }
    // Only positions moved: this one and its descendants'. Their world rotations and scales
    // hang on rotations and scales alone, so they are kept.
    void MarkPositionDirty();
    void Recompute() const;
    void ComputeMatrix() const;
    // At its parent's origin, unturned and unscaled, to the last bit.
    bool IsExactlyIdentity() const;
    void NotePositionEdit() {
        if (_positionEdits) ++*_positionEdits;
    }

    GameObject* _gameObject;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale{1.0f, 1.0f, 1.0f};
    mutable WorldPose _world;
    mutable Matrix4x4 _worldMatrix;
    mutable bool _matrixStale = true;
    mutable bool _worldDirty = true;
    // The world rotation and scale need working out too; set only with _worldDirty.
    mutable bool _turnDirty = true;
    mutable uint64_t _worldVersion = 0;
    uint64_t* _positionEdits = nullptr;
};

}  // namespace engine
