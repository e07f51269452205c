/*
 * Local position, rotation and scale are what is stored; the world pose and matrix are derived
 * from them on demand. A setter stores a local value, first bringing a world value into the
 * parent's space, and marks this transform and its descendants dirty. The next world read runs
 * Recompute, and a matrix read ComputeMatrix too, each bringing the parent up to date first. A
 * change of parent must be followed by MarkWorldDirty, or the cached pose goes on describing the
 * old parent.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {
namespace {
// A zero scale has lost the original coordinate, so that axis gives 0 where a plain division would
// give infinity or NaN: (4, 3, 5) by (2, 0, 1) is (2, 0, 5).
Vector3 DivideSafe(const Vector3& v, const Vector3& scale) {
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, scale.x), div(v.y, scale.y), div(v.z, scale.z)};
}
}  // namespace

const std::string& Transform::name() const {
    return _gameObject->name;
}

Transform* Transform::parent() const {
    GameObject* p = _gameObject->parentObject();
    return p ? &p->transform() : nullptr;
}

void Transform::SetPosition(const Vector3& value) {
    Transform* p = parent();
    _localPosition = p ? p->InverseTransformPoint(value) : value;
    NotePositionEdit();
    MarkPositionDirty();
}

void Transform::SetRotation(const Quaternion& value) {
    Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalising
    // keeps rounding from building up over repeated turns.
    _localRotation = (p ? Quaternion::Inverse(p->rotation()) * value : value).normalized();
    MarkWorldDirty();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::MarkWorldDirty() {
    // A clean transform has clean ancestors, so a dirty one has dirty descendants: the walk
    // stops where it meets one. The same holds for rotation and scale on their own.
    if (_worldDirty && _turnDirty) return;
    _worldDirty = true;
    _turnDirty = true;
    for (const auto& child : _gameObject->children()) child->transform().MarkWorldDirty();
}

void Transform::MarkPositionDirty() {
    // Dirty here means the descendants are dirty already. A pending turn stays pending, as
    // _turnDirty is left alone.
    if (_worldDirty) return;
    _worldDirty = true;
    for (const auto& child : _gameObject->children()) child->transform().MarkPositionDirty();
}

void Transform::Recompute() const {
    if (const Transform* p = parent()) {
        // WorldMatrix brings the parent up to date, so the World call below finds it clean. The
        // full matrix carries any skew from uneven scales into the position.
        _world.position = p->WorldMatrix().MultiplyPoint3x4(_localPosition);
        // After a move alone, the rotation and scale from the last pass still hold. Both flags
        // start out set, so the first pass fills in everything.
        if (_turnDirty) {
            const WorldPose& up = p->World();
            _world.rotation = (up.rotation * _localRotation).normalized();
            _world.lossyScale = Vector3::Scale(up.lossyScale, _localScale);
        }
    } else {
        _world.position = _localPosition;
        _world.rotation = _localRotation;
        _world.lossyScale = _localScale;
    }
    _worldDirty = false;
    _turnDirty = false;
    _matrixStale = true;
    // Counts recomputations, so several edits between two reads add one.
    ++_worldVersion;
}

void Transform::ComputeMatrix() const {
    // Clean here, so the parent is too, and both still hold what the pose was derived from.
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (const Transform* p = parent())
        _worldMatrix = p->WorldMatrix() * local;
    else
        _worldMatrix = local;
    _matrixStale = false;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return WorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    Transform* p = parent();
    // Ancestors are undone from the root down, then this transform's move, turn and scale in that
    // order: with no parent, position (10, 0, 0), no turn and scale 2, the point (14, 0, 0)
    // becomes (4, 0, 0), then (2, 0, 0).
    Vector3 inParent = p ? p->InverseTransformPoint(point) : point;
    // Grouping objects sit at the origin unturned and unscaled; undoing them leaves the point
    // as it is, so the division and the turn are skipped.
    if (IsExactlyIdentity()) return inParent;
    return DivideSafe(Quaternion::Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

// A w of -1 is no turn either but fails this test; the caller then takes the full path to the same
// point.
bool Transform::IsExactlyIdentity() const {
    return _localPosition.x == 0.0f && _localPosition.y == 0.0f && _localPosition.z == 0.0f &&
           _localRotation.x == 0.0f && _localRotation.y == 0.0f && _localRotation.z == 0.0f &&
           _localRotation.w == 1.0f && _localScale.x == 1.0f && _localScale.y == 1.0f &&
           _localScale.z == 1.0f;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return WorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    Transform* p = parent();
    Vector3 inParent = p ? p->InverseTransformVector(vector) : vector;
    return DivideSafe(Quaternion::Inverse(_localRotation) * inParent, _localScale);
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion delta = Quaternion::Euler(eulerDegrees);
    // Multiplied on the right, the delta turns about the object's own axes; on the left, about the
    // world's.
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Quaternion delta = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 forward = worldPosition - position();
    // A target at this very position gives no direction, so the rotation stays.
    if (forward.sqrMagnitude() <= 0.0f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    return _gameObject->Reparent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

int Transform::childCount() const {
    return static_cast<int>(_gameObject->children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = _gameObject->children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    // For "a/b" the first pass looks for "a" from 0, the second for "b" from 2. The first child
    // with the name is taken for good: if it has no "b", a later sibling also called "a" is not
    // tried and the result is null.
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (const auto& child : current->_gameObject->children()) {
            if (child->name == part) {
                next = &child->transform();
                break;
            }
        }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        // The walk starts at this transform, so it counts as a child of itself.
        if (t == &ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    GameObject* p = _gameObject->parentObject();
    // An object without a parent is ordered among the scene's root objects.
    const auto& siblings = p ? p->children() : _gameObject->scene()->RootObjectsStorage();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == _gameObject) return static_cast<int>(i);
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    _gameObject->MoveToSiblingIndex(index);
}

}  // namespace engine
