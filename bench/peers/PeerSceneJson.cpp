/*
 * Turns a PeerScene into JSON text and back. ToJson and FromJson share the small helpers above
 * them, which fix the layout of vectors and poses and the names of shape and body types, so a
 * change on the writing side needs its match on the reading side. FromJson reads fields and meshes
 * before bodies, and bodies before tracks, because each later part is checked against the sizes of
 * the earlier ones. Bad input of either kind, malformed JSON or a broken index or length, leaves
 * as std::runtime_error.
 */
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "bench/peers/PeerScene.h"

namespace peers {

using engine::Pose;
using engine::Quaternion;
using engine::Vector3;
using nlohmann::json;

namespace {

json Write(Vector3 v) {
    return json::array({v.x, v.y, v.z});
}
// Seven numbers in a flat array: position x, y, z, then the quaternion x, y, z, w. ReadPose relies
// on this order.
json Write(const Pose& p) {
    return json::array(
        {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w});
}
// at() throws on an array that is too short, and FromJson turns that into its own error. Extra
// elements are ignored.
Vector3 ReadVector(const json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}
Pose ReadPose(const json& j) {
    return {
        {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()},
        Quaternion(j.at(3).get<float>(), j.at(4).get<float>(), j.at(5).get<float>(), j.at(6).get<float>())};
}

// The names the node side reads as well.
const char* TypeName(engine::ShapeType t) {
    switch (t) {
        case engine::ShapeType::Sphere:
            return "sphere";
        case engine::ShapeType::Box:
            return "box";
        case engine::ShapeType::Capsule:
            return "capsule";
        case engine::ShapeType::HeightField:
            return "heightfield";
        case engine::ShapeType::Mesh:
            return "mesh";
    }
    // Reached only by a value outside the cases above; it gives the function a result on every
    // path.
    return "box";
}
// Finds the type by comparing the text with TypeName of each candidate, so the names are spelled
// in one place. A new shape type must join this list as well as the switch, or it can be written
// but not read back.
engine::ShapeType ReadType(const std::string& s) {
    for (auto t : {engine::ShapeType::Sphere, engine::ShapeType::Box, engine::ShapeType::Capsule,
                   engine::ShapeType::HeightField, engine::ShapeType::Mesh})
        if (s == TypeName(t)) return t;
    throw std::runtime_error("unknown shape type " + s);
}
// These names are spelled again in ReadBody, and the two must agree.
const char* BodyName(engine::BodyType t) {
    return t == engine::BodyType::Static      ? "static"
           : t == engine::BodyType::Kinematic ? "kinematic"
                                              : "dynamic";
}
engine::BodyType ReadBody(const std::string& s) {
    if (s == "static") return engine::BodyType::Static;
    if (s == "kinematic") return engine::BodyType::Kinematic;
    if (s == "dynamic") return engine::BodyType::Dynamic;
    throw std::runtime_error("unknown body type " + s);
}

}  // namespace

std::string ToJson(const PeerScene& scene) {
    json j;
    j["name"] = scene.name;
    j["dt"] = scene.dt;
    j["allowSleep"] = scene.allowSleep;
    j["trackSteps"] = scene.trackSteps;
    // Made an array up front, so a scene without ignored layers still writes [] and FromJson finds
    // the key it requires. The other lists are set up the same way.
    j["ignoredLayers"] = json::array();
    for (auto [a, b] : scene.ignoredLayers) j["ignoredLayers"].push_back({a, b});
    j["bodies"] = json::array();
    for (const PeerBody& b : scene.bodies) {
        json jb{{"type", BodyName(b.type)},   {"pose", Write(b.pose)},      {"mass", b.mass},
                {"useGravity", b.useGravity}, {"linearDrag", b.linearDrag}, {"angularDrag", b.angularDrag}};
        jb["shapes"] = json::array();
        for (const PeerShape& s : b.shapes) {
            json js{{"type", TypeName(s.type)}, {"local", Write(s.local)}, {"trigger", s.trigger},
                    {"layer", s.layer},         {"friction", s.friction},  {"bounciness", s.bounciness}};
            // Only the sizes and indices that the shape's type uses are written; FromJson fills in
            // the rest with defaults.
            if (s.type == engine::ShapeType::Box) js["halfExtents"] = Write(s.halfExtents);
            if (s.type == engine::ShapeType::Sphere || s.type == engine::ShapeType::Capsule)
                js["radius"] = s.radius;
            if (s.type == engine::ShapeType::Capsule) {
                js["halfSegment"] = s.halfSegment;
                js["axis"] = s.axis;
            }
            if (s.type == engine::ShapeType::HeightField) js["field"] = s.field;
            if (s.type == engine::ShapeType::Mesh) js["mesh"] = s.mesh;
            jb["shapes"].push_back(std::move(js));
        }
        j["bodies"].push_back(std::move(jb));
    }
    j["fields"] = json::array();
    for (const PeerField& f : scene.fields)
        j["fields"].push_back({{"countX", f.countX},
                               {"countZ", f.countZ},
                               {"spacingX", f.spacingX},
                               {"spacingZ", f.spacingZ},
                               {"heights", f.heights}});
    j["meshes"] = json::array();
    for (const PeerMesh& m : scene.meshes) {
        // Vertices go out as one flat run of x, y, z, so each triangle takes nine numbers.
        std::vector<float> flat;
        flat.reserve(m.vertices.size() * 3);
        for (Vector3 v : m.vertices) flat.insert(flat.end(), {v.x, v.y, v.z});
        j["meshes"].push_back({{"vertices", flat}});
    }
    j["tracks"] = json::array();
    for (const PeerTrack& t : scene.tracks) {
        json jt{{"body", t.body}, {"start", Write(t.start)}};
        // All three lists are written even when empty, since FromJson looks up each of them with
        // at().
        jt["poses"] = json::array();
        for (const Pose& p : t.poses) jt["poses"].push_back(Write(p));
        jt["velocities"] = json::array();
        for (Vector3 v : t.velocities) jt["velocities"].push_back(Write(v));
        jt["angular"] = json::array();
        for (Vector3 v : t.angular) jt["angular"].push_back(Write(v));
        j["tracks"].push_back(std::move(jt));
    }
    // A NaN or infinite float is dumped as null, which FromJson then rejects because null does not
    // convert to a number.
    return j.dump();
}

PeerScene FromJson(const std::string& text) {
    PeerScene scene;
    try {
        json j = json::parse(text);
        scene.name = j.at("name").get<std::string>();
        scene.dt = j.at("dt").get<float>();
        scene.allowSleep = j.at("allowSleep").get<bool>();
        scene.trackSteps = j.at("trackSteps").get<int>();
        for (const json& p : j.at("ignoredLayers")) scene.ignoredLayers.emplace_back(p.at(0), p.at(1));
        for (const json& f : j.at("fields")) {
            PeerField field{f.at("countX"), f.at("countZ"), f.at("spacingX"), f.at("spacingZ"),
                            f.at("heights").get<std::vector<float>>()};
            // A grid needs two samples each way to span a cell. The counts are tested first, so a
            // negative one never reaches the product, and the cast makes the multiplication run in
            // size_t. A 3 by 2 grid must bring exactly 6 heights.
            if (field.countX < 2 || field.countZ < 2 ||
                field.heights.size() != static_cast<size_t>(field.countX) * field.countZ)
                throw std::runtime_error("height field of the wrong size");
            scene.fields.push_back(std::move(field));
        }
        for (const json& m : j.at("meshes")) {
            auto flat = m.at("vertices").get<std::vector<float>>();
            // Nine floats make a triangle: 18 pass as two triangles, 12 are four vertices and are
            // refused. An empty list passes as an empty mesh.
            if (flat.size() % 9 != 0) throw std::runtime_error("mesh vertices are no whole triangles");
            PeerMesh mesh;
            for (size_t i = 0; i < flat.size(); i += 3)
                mesh.vertices.push_back({flat[i], flat[i + 1], flat[i + 2]});
            scene.meshes.push_back(std::move(mesh));
        }
        for (const json& jb : j.at("bodies")) {
            PeerBody b;
            b.type = ReadBody(jb.at("type"));
            b.pose = ReadPose(jb.at("pose"));
            b.mass = jb.at("mass");
            b.useGravity = jb.at("useGravity");
            b.linearDrag = jb.at("linearDrag");
            b.angularDrag = jb.at("angularDrag");
            for (const json& js : jb.at("shapes")) {
                PeerShape s;
                s.type = ReadType(js.at("type"));
                s.local = ReadPose(js.at("local"));
                s.trigger = js.at("trigger");
                s.layer = js.at("layer");
                s.friction = js.at("friction");
                s.bounciness = js.at("bounciness");
                // Sizes are optional here: a missing key leaves the default from PeerShape.
                if (js.contains("halfExtents")) s.halfExtents = ReadVector(js["halfExtents"]);
                s.radius = js.value("radius", s.radius);
                s.halfSegment = js.value("halfSegment", s.halfSegment);
                s.axis = js.value("axis", s.axis);
                // The default of -1 makes a height field or mesh without its index fail the checks
                // below, while other shape types simply carry it unused.
                s.field = js.value("field", -1);
                s.mesh = js.value("mesh", -1);
                if (s.type == engine::ShapeType::HeightField &&
                    (s.field < 0 || s.field >= static_cast<int>(scene.fields.size())))
                    throw std::runtime_error("shape names a missing height field");
                if (s.type == engine::ShapeType::Mesh &&
                    (s.mesh < 0 || s.mesh >= static_cast<int>(scene.meshes.size())))
                    throw std::runtime_error("shape names a missing mesh");
                b.shapes.push_back(s);
            }
            scene.bodies.push_back(std::move(b));
        }
        for (const json& jt : j.at("tracks")) {
            PeerTrack t;
            t.body = jt.at("body");
            // The index is used unchecked when the scene is stepped, so it is checked here, after
            // all bodies are loaded.
            if (t.body < 0 || t.body >= static_cast<int>(scene.bodies.size()))
                throw std::runtime_error("track of a missing body");
            t.start = ReadPose(jt.at("start"));
            for (const json& p : jt.at("poses")) t.poses.push_back(ReadPose(p));
            for (const json& v : jt.at("velocities")) t.velocities.push_back(ReadVector(v));
            for (const json& v : jt.at("angular")) t.angular.push_back(ReadVector(v));
            size_t n = static_cast<size_t>(scene.trackSteps);
            // Either the poses, or the velocities and angular velocities together, must have one
            // entry per step of the loop. With trackSteps at 500, a track of 500 velocities but
            // 499 angular entries and no poses is refused.
            if (!(t.poses.size() == n || (t.velocities.size() == n && t.angular.size() == n)))
                throw std::runtime_error("track of the wrong length");
            scene.tracks.push_back(std::move(t));
        }
    } catch (const nlohmann::json::exception& e) {
        // Catches parse errors, missing keys and wrong value types from the library alike. The
        // runtime_errors thrown above are not of this type and pass through with their own text.
        throw std::runtime_error(std::string("scene JSON: ") + e.what());
    }
    return scene;
}

}  // namespace peers
