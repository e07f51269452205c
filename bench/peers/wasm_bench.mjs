// Our physics compiled to WebAssembly against Rapier and Jolt (their wasm builds from npm), all
// three under node on the scenes the native benchmark exported: each builds its own world from the
// same JSON and gets the same inputs before every step. Each case file (case-N.json, written by
// peers_export) carries its scene, its warm-up and how end states are compared. Before timing, each peer is stepped beside
// ours and their end states compared; a peer that ends elsewhere is reported instead of timed.
//
//   node wasm_bench.mjs CASE_DIR WASM_DIR RESULTS_JSON [CASE_PATTERN]
import fs from 'node:fs';
import path from 'node:path';
import { performance } from 'node:perf_hooks';
import { createRequire } from 'node:module';

import RAPIER from '@dimforge/rapier3d-compat';
import initJolt from 'jolt-physics/wasm-compat';

const [sceneDir, wasmDir, resultsFile, casePattern] = process.argv.slice(2);
if (!sceneDir || !wasmDir || !resultsFile) {
  console.error('usage: node wasm_bench.mjs CASE_DIR WASM_DIR RESULTS_JSON');
  process.exit(2);
}

const REST_SPEED = 0.25;  // a shiver below Bullet's, Rapier's and Jolt's own sleep thresholds
const PILE_FLOOR_TOP = 0;

// ---- small maths on [x, y, z] and {x, y, z, w} ----
const quat = (p) => ({ x: p[3], y: p[4], z: p[5], w: p[6] });
function mul(a, b) {
  return {
    x: a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
    y: a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
    z: a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
    w: a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
  };
}
function rotate(q, v) {
  const r = mul(mul(q, { x: v[0], y: v[1], z: v[2], w: 0 }), { x: -q.x, y: -q.y, z: -q.z, w: q.w });
  return [r.x, r.y, r.z];
}
const add = (a, b) => [a[0] + b[0], a[1] + b[1], a[2] + b[2]];
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
// A capsule along x or z is a y capsule turned a quarter.
const S = Math.SQRT1_2;
const CAPSULE_TURN = [{ x: 0, y: 0, z: S, w: S }, { x: 0, y: 0, z: 0, w: 1 }, { x: S, y: 0, z: 0, w: S }];

function shapeOffset(scene, shape, centred) {
  // Rapier centres a height field on its footprint; ours (and Jolt) start it at the local origin.
  if (shape.type !== 'heightfield' || !centred) return [0, 0, 0];
  const f = scene.fields[shape.field];
  return [((f.countX - 1) * f.spacingX) / 2, 0, ((f.countZ - 1) * f.spacingZ) / 2];
}
// Where a shape's own origin sits in its body's frame, and how it is turned there.
function shapePlacement(scene, shape, centred) {
  const local = quat(shape.local);
  let rotation = local;
  if (shape.type === 'capsule') rotation = mul(local, CAPSULE_TURN[shape.axis]);
  const position = add(shape.local.slice(0, 3), rotate(local, shapeOffset(scene, shape, centred)));
  return { position, rotation };
}
function solidVolume(s) {
  const sphere = (r) => (4 / 3) * Math.PI * r ** 3;
  switch (s.type) {
    case 'box': return 8 * s.halfExtents[0] * s.halfExtents[1] * s.halfExtents[2];
    case 'sphere': return sphere(s.radius);
    case 'capsule': return Math.PI * s.radius ** 2 * 2 * s.halfSegment + sphere(s.radius);
    default: return 0;  // surfaces carry no mass
  }
}
const isMovedStatic = (scene) => {
  const moved = new Set();
  for (const t of scene.tracks) if (scene.bodies[t.body].type === 'static') moved.add(t.body);
  return moved;
};

// ---- ours ----
class OursWorld {
  static async load() {
    const factory = createRequire(import.meta.url)(path.resolve(wasmDir, 'ours_physics.cjs'));
    // Handed the binary: this Emscripten would fetch() a file path under a node that has fetch.
    OursWorld.module = await factory({ wasmBinary: fs.readFileSync(path.resolve(wasmDir, 'ours_physics.wasm')) });
  }
  constructor(scene, text) {
    this.world = new OursWorld.module.World(text);
  }
  step() { this.world.step(); }
  bodyCount() { return this.world.bodyCount(); }
  position(i) { return [this.world.x(i), this.world.y(i), this.world.z(i)]; }
  speed(i) { return this.world.speed(i); }
  free() { this.world.delete(); }
}

// ---- Rapier ----
class RapierWorld {
  static async load() { await RAPIER.init(); }
  constructor(scene) {
    this.scene = scene;
    this.world = new RAPIER.World({ x: 0, y: -9.81, z: 0 });
    this.world.timestep = scene.dt;
    const moved = isMovedStatic(scene);
    this.bodies = scene.bodies.map((b, index) => {
      const p = b.pose;
      let desc;
      if (b.type === 'dynamic') desc = RAPIER.RigidBodyDesc.dynamic();
      else if (b.type === 'kinematic' || moved.has(index)) desc = RAPIER.RigidBodyDesc.kinematicPositionBased();
      else desc = RAPIER.RigidBodyDesc.fixed();
      desc.setTranslation(p[0], p[1], p[2]).setRotation(quat(p));
      if (b.type === 'dynamic') {
        desc.setGravityScale(b.useGravity ? 1 : 0).setLinearDamping(b.linearDrag).setAngularDamping(b.angularDrag);
        desc.setCanSleep(scene.allowSleep);
      }
      const body = this.world.createRigidBody(desc);
      // One density over the solid shapes puts the centre of mass where ours computes it.
      const volume = b.shapes.filter((s) => !s.trigger).reduce((sum, s) => sum + solidVolume(s), 0);
      for (const s of b.shapes) {
        const c = this.colliderDesc(s);
        const { position, rotation } = shapePlacement(scene, s, true);
        c.setTranslation(position[0], position[1], position[2]).setRotation(rotation);
        c.setSensor(s.trigger).setFriction(s.friction).setRestitution(s.bounciness);
        // Triggers weigh nothing.
        if (b.type === 'dynamic') c.setDensity(s.trigger || volume === 0 ? 0 : b.mass / volume);
        c.setCollisionGroups(this.groups(s.layer));
        this.world.createCollider(c, body);
      }
      return body;
    });
    this.steps = 0;
  }
  groups(layer) {
    let filter = 0;
    for (let other = 0; other < 16; ++other) if (this.layersCollide(layer, other)) filter |= 1 << other;
    return (((1 << (layer & 15)) << 16) | filter) >>> 0;
  }
  layersCollide(a, b) {
    return !this.scene.ignoredLayers.some(([x, y]) => (x === a && y === b) || (x === b && y === a));
  }
  colliderDesc(s) {
    switch (s.type) {
      case 'sphere': return RAPIER.ColliderDesc.ball(s.radius);
      case 'box': return RAPIER.ColliderDesc.cuboid(...s.halfExtents);
      case 'capsule': return RAPIER.ColliderDesc.capsule(s.halfSegment, s.radius);
      case 'heightfield': {
        const f = this.scene.fields[s.field];
        const heights = new Float32Array(f.countX * f.countZ);  // column-major: x picks the column
        for (let ix = 0; ix < f.countX; ++ix)
          for (let iz = 0; iz < f.countZ; ++iz) heights[ix * f.countZ + iz] = f.heights[iz * f.countX + ix];
        const size = { x: (f.countX - 1) * f.spacingX, y: 1, z: (f.countZ - 1) * f.spacingZ };
        return RAPIER.ColliderDesc.heightfield(f.countZ - 1, f.countX - 1, heights, size);
      }
      case 'mesh': {
        const vertices = new Float32Array(this.scene.meshes[s.mesh].vertices);
        const indices = new Uint32Array(vertices.length / 3).map((_, i) => i);
        return RAPIER.ColliderDesc.trimesh(vertices, indices);
      }
    }
    throw new Error(`unknown shape ${s.type}`);
  }
  step() {
    const scene = this.scene;
    if (scene.trackSteps > 0) {
      const k = this.steps % scene.trackSteps;
      for (const t of scene.tracks) {
        const body = this.bodies[t.body];
        if (scene.bodies[t.body].type === 'dynamic') {
          if (k === 0 && this.steps > 0) {
            body.setTranslation({ x: t.start[0], y: t.start[1], z: t.start[2] }, true);
            body.setRotation(quat(t.start), true);
          }
          const v = t.velocities[k], w = t.angular[k];
          body.setLinvel({ x: v[0], y: v[1], z: v[2] }, true);
          body.setAngvel({ x: w[0], y: w[1], z: w[2] }, true);
        } else {
          const p = t.poses[k];
          body.setNextKinematicTranslation({ x: p[0], y: p[1], z: p[2] });
          body.setNextKinematicRotation(quat(p));
        }
      }
    }
    this.world.step();
    ++this.steps;
  }
  bodyCount() { return this.world.bodies.len(); }
  position(i) {
    const t = this.bodies[i].translation();
    return [t.x, t.y, t.z];
  }
  speed(i) {
    const v = this.bodies[i].linvel();
    return Math.hypot(v.x, v.y, v.z);
  }
  free() { this.world.free(); }
}

// ---- Jolt ----
class JoltWorld {
  static async load() { JoltWorld.J = await initJolt(); }
  constructor(scene, text, benchCase) {
    const J = JoltWorld.J;
    this.J = J;
    this.scene = scene;
    // Object layers: the game's layer in three kinds, as ours pairs them: static (0), a static that
    // is moved about (1: ours never pairs it with another static), and dynamic or kinematic (2).
    const layers = 96;
    const objectLayer = (layer, kind) => (layer & 31) * 3 + kind;
    const pairs = new J.ObjectLayerPairFilterTable(layers);
    const collide = (a, b) => !scene.ignoredLayers.some(([x, y]) => (x === a && y === b) || (x === b && y === a));
    for (let a = 0; a < 32; ++a)
      for (let b = 0; b < 32; ++b)
        if (collide(a, b))
          for (let kind = 0; kind < 3; ++kind) pairs.EnableCollision(objectLayer(a, 2), objectLayer(b, kind));
    const broad = new J.BroadPhaseLayerInterfaceTable(layers, 2);
    for (let l = 0; l < layers; ++l) broad.MapObjectToBroadPhaseLayer(l, new J.BroadPhaseLayer(l % 3 === 0 ? 0 : 1));
    const settings = new J.JoltSettings();
    settings.mMaxBodies = scene.bodies.length + 64;
    // Sized to what moves: Jolt clears its pair table every step and takes its contact buffers
    // from a fixed scratch allocator, so room for pairs that cannot happen costs time or memory.
    const moving = scene.bodies.filter((b) => b.type !== 'static').length + scene.tracks.length;
    settings.mMaxBodyPairs = Math.max(1024, moving * 16);
    // Its contact buffer comes from a scratch allocator of 10 MB (about 21,000 constraints) that this
    // build does not let us enlarge: a pile's boxes need about two each, and more room aborts.
    settings.mMaxContactConstraints = Math.max(1024, Math.min(moving * 4, 20000));
    settings.mObjectLayerPairFilter = pairs;
    settings.mBroadPhaseLayerInterface = broad;
    settings.mObjectVsBroadPhaseLayerFilter = new J.ObjectVsBroadPhaseLayerFilterTable(broad, 2, pairs, layers);
    this.jolt = new J.JoltInterface(settings);
    J.destroy(settings);
    this.system = this.jolt.GetPhysicsSystem();
    this.system.SetGravity(new J.Vec3(0, -9.81, 0));
    if (benchCase?.pile && scene.allowSleep) {
      // With its default ten velocity steps a top box or two of Jolt's pile keeps circling on the
      // box below at a third of a metre a second and never sleeps; with twenty the pile settles and
      // sleeps as Bullet's, Rapier's and ours do. Asleep, the steps cost nothing, so the settled
      // pile's time is still Jolt's cost of a pile at rest.
      const physics = this.system.GetPhysicsSettings();
      physics.mNumVelocitySteps = 20;
      this.system.SetPhysicsSettings(physics);
    }
    this.bodyInterface = this.system.GetBodyInterface();
    this.followers = [];  // a moving body's triggers, as sensor bodies that follow it
    this.fieldsAsMeshes = 0;
    const moved = isMovedStatic(scene);
    this.ids = scene.bodies.map((b, index) => {
      const moving = b.type !== 'static' || moved.has(index);
      const solid = b.shapes.filter((s) => !(s.trigger && b.type !== 'static'));
      for (const s of b.shapes) if (s.trigger && b.type !== 'static') this.followers.push({ body: index, shape: s });
      const sensor = solid.length > 0 && solid.every((s) => s.trigger);
      const motion = b.type === 'dynamic' ? J.EMotionType_Dynamic : moving ? J.EMotionType_Kinematic : J.EMotionType_Static;
      const kind = b.type !== 'static' ? 2 : moving ? 1 : 0;
      const id = this.createBody(b, solid, b.pose, motion, objectLayer(solid[0] ? solid[0].layer : 0, kind), sensor);
      return id;
    });
    for (const f of this.followers) {
      const b = scene.bodies[f.body];
      f.id = this.createBody(b, [f.shape], b.pose, J.EMotionType_Kinematic, objectLayer(f.shape.layer, 2), true);
    }
    this.v = new J.Vec3(0, 0, 0);
    this.w = new J.Vec3(0, 0, 0);
    this.p = new J.RVec3(0, 0, 0);
    this.q = new J.Quat(0, 0, 0, 1);
    this.steps = 0;
  }
  createBody(b, shapes, pose, motion, layer, sensor) {
    const J = this.J;
    let shape;
    const single = shapes.length === 1 && b.type !== 'dynamic';
    if (single && !this.isPlaced(shapes[0])) {
      shape = this.shape(shapes[0]);
    } else {
      const compound = new J.StaticCompoundShapeSettings();
      for (const s of shapes) {
        const { position, rotation } = shapePlacement(this.scene, s, false);
        compound.AddShapeShape(new J.Vec3(...position), new J.Quat(rotation.x, rotation.y, rotation.z, rotation.w),
                               this.shape(s), 0);
      }
      shape = this.created(compound);
    }
    const p = pose;
    const settings = new J.BodyCreationSettings(shape, new J.RVec3(p[0], p[1], p[2]), new J.Quat(p[3], p[4], p[5], p[6]),
                                                motion, layer);
    settings.mIsSensor = sensor;
    if (shapes[0]) {
      settings.mFriction = shapes[0].friction;
      settings.mRestitution = shapes[0].bounciness;
    }
    if (b.type === 'dynamic') {
      settings.mOverrideMassProperties = J.EOverrideMassProperties_CalculateInertia;
      settings.mMassPropertiesOverride.mMass = b.mass;
      settings.mGravityFactor = b.useGravity ? 1 : 0;
      settings.mLinearDamping = b.linearDrag;
      settings.mAngularDamping = b.angularDrag;
      settings.mAllowSleeping = this.scene.allowSleep;
    }
    const body = this.bodyInterface.CreateBody(settings);
    J.destroy(settings);
    this.bodyInterface.AddBody(body.GetID(), motion === J.EMotionType_Static ? J.EActivation_DontActivate : J.EActivation_Activate);
    return body.GetID();
  }
  isPlaced(s) {
    const l = s.local;
    return l[0] !== 0 || l[1] !== 0 || l[2] !== 0 || l[3] !== 0 || l[4] !== 0 || l[5] !== 0 || s.type === 'capsule';
  }
  created(settings) {
    const result = settings.Create();
    if (result.HasError()) throw new Error(`Jolt shape: ${result.GetError().c_str()}`);
    return result.Get();
  }
  shape(s) {
    const J = this.J;
    switch (s.type) {
      case 'sphere': return new J.SphereShape(s.radius);
      case 'box': {
        const h = s.halfExtents;
        return new J.BoxShape(new J.Vec3(h[0], h[1], h[2]), Math.min(0.05, ...h));  // Jolt's own rounding, thin boxes less
      }
      case 'capsule': return new J.CapsuleShape(s.halfSegment, s.radius);
      case 'heightfield': return this.field(this.scene.fields[s.field]);
      case 'mesh': return this.mesh(this.scene.meshes[s.mesh].vertices);
    }
    throw new Error(`unknown shape ${s.type}`);
  }
  // Jolt's grids are square with sides a multiple of their block size: others go in as triangles.
  field(f) {
    const J = this.J;
    if (f.countX === f.countZ && f.spacingX === f.spacingZ && (f.countX - 1) % 4 === 0) {
      const settings = new J.HeightFieldShapeSettings();
      settings.mSampleCount = f.countX;
      settings.mBlockSize = 4;
      settings.mOffset = new J.Vec3(0, 0, 0);
      settings.mScale = new J.Vec3(f.spacingX, 1, f.spacingZ);
      const samples = settings.mHeightSamples;
      for (const h of f.heights) samples.push_back(h);
      const result = settings.Create();
      if (!result.HasError()) return result.Get();
    }
    ++this.fieldsAsMeshes;
    const vertices = [];
    const at = (ix, iz) => [ix * f.spacingX, f.heights[iz * f.countX + ix], iz * f.spacingZ];
    for (let iz = 0; iz + 1 < f.countZ; ++iz)
      for (let ix = 0; ix + 1 < f.countX; ++ix)
        vertices.push(...at(ix, iz), ...at(ix, iz + 1), ...at(ix + 1, iz + 1), ...at(ix, iz), ...at(ix + 1, iz + 1),
                      ...at(ix + 1, iz));
    return this.mesh(vertices);
  }
  mesh(vertices) {
    const J = this.J;
    const list = new J.TriangleList();
    for (let i = 0; i + 8 < vertices.length; i += 9) {
      const t = new J.Triangle(new J.Vec3(vertices[i], vertices[i + 1], vertices[i + 2]),
                               new J.Vec3(vertices[i + 3], vertices[i + 4], vertices[i + 5]),
                               new J.Vec3(vertices[i + 6], vertices[i + 7], vertices[i + 8]));
      list.push_back(t);
      J.destroy(t);
    }
    return this.created(new J.MeshShapeSettings(list));
  }
  step() {
    const J = this.J, scene = this.scene, bi = this.bodyInterface;
    if (scene.trackSteps > 0) {
      const k = this.steps % scene.trackSteps;
      for (const t of scene.tracks) {
        const id = this.ids[t.body];
        if (scene.bodies[t.body].type === 'dynamic') {
          if (k === 0 && this.steps > 0) {
            const s = t.start;
            this.p.Set(s[0], s[1], s[2]);
            this.q.Set(s[3], s[4], s[5], s[6]);
            bi.SetPositionAndRotation(id, this.p, this.q, J.EActivation_Activate);
          }
          const v = t.velocities[k], w = t.angular[k];
          this.v.Set(v[0], v[1], v[2]);
          this.w.Set(w[0], w[1], w[2]);
          bi.SetLinearVelocity(id, this.v);
          bi.SetAngularVelocity(id, this.w);
        } else {
          const p = t.poses[k];
          this.p.Set(p[0], p[1], p[2]);
          this.q.Set(p[3], p[4], p[5], p[6]);
          bi.MoveKinematic(id, this.p, this.q, scene.dt);
        }
      }
    }
    for (const f of this.followers) {
      const at = bi.GetPosition(this.ids[f.body]);
      const turn = bi.GetRotation(this.ids[f.body]);
      const rotation = { x: turn.GetX(), y: turn.GetY(), z: turn.GetZ(), w: turn.GetW() };
      const p = add([at.GetX(), at.GetY(), at.GetZ()], rotate(rotation, f.shape.local.slice(0, 3)));
      this.p.Set(p[0], p[1], p[2]);
      const q = mul(rotation, quat(f.shape.local));
      this.q.Set(q.x, q.y, q.z, q.w);
      bi.MoveKinematic(f.id, this.p, this.q, scene.dt);
    }
    this.jolt.Step(scene.dt, 1);
    ++this.steps;
  }
  bodyCount() { return this.system.GetNumBodies() - this.followers.length; }
  position(i) {
    const p = this.bodyInterface.GetPosition(this.ids[i]);
    return [p.GetX(), p.GetY(), p.GetZ()];
  }
  speed(i) {
    const v = this.bodyInterface.GetLinearVelocity(this.ids[i]);
    return Math.hypot(v.GetX(), v.GetY(), v.GetZ());
  }
  free() { this.J.destroy(this.jolt); }
}

// ---- checks and timing ----
function pileState(scene, world) {
  const s = { moving: 0, fallen: 0, mean: 0, top: 0, fastest: 0 };
  let boxes = 0;
  scene.bodies.forEach((b, i) => {
    if (b.type !== 'dynamic') return;
    const p = world.position(i);
    const speed = world.speed(i);
    if (speed > REST_SPEED) ++s.moving;
    s.fastest = Math.max(s.fastest, speed);
    if (p[1] < PILE_FLOOR_TOP) ++s.fallen;
    s.mean += p[1];
    s.top = Math.max(s.top, p[1]);
    ++boxes;
  });
  s.mean /= Math.max(1, boxes);
  return s;
}

// What went wrong, and on whose side: a peer that misses a check of its own (its pile does not
// come to rest) is reported and left out; only our side failing, or the two ending apart, fails
// the run.
function compare(c, scene, ours, peer, peerName) {
  const expected = scene.bodies.length;
  if (ours.bodyCount() !== expected)
    return { problem: `bodies: scene ${expected}, ours ${ours.bodyCount()}`, ours: true };
  if (peer.bodyCount() !== expected)
    return { problem: `${peerName}: holds ${peer.bodyCount()} of the scene's ${expected} bodies — not compared`, ours: false };
  for (let i = 0; i < c.warmSteps + c.checkSteps; ++i) {
    ours.step();
    peer.step();
  }
  if (c.pile) {
    const a = pileState(scene, ours), b = pileState(scene, peer);
    console.log(`  ${scene.name}: mean height ${a.mean.toFixed(3)} / ${b.mean.toFixed(3)} m, top ${a.top.toFixed(3)} / ` +
                `${b.top.toFixed(3)} m, fastest box ${a.fastest.toFixed(3)} / ${b.fastest.toFixed(3)} m/s (ours / ${peerName})`);
    const unsettled = (s) => `${s.moving} boxes still moving, ${s.fallen} below the floor`;
    if (a.moving || a.fallen) return { problem: `ours: pile did not settle (${unsettled(a)})`, ours: true };
    if (b.moving || b.fallen)
      return { problem: `${peerName}: pile did not settle (${unsettled(b)}) — not compared`, ours: false };
    const near = (x, y) => Math.abs(x - y) <= 0.05 * Math.max(Math.abs(x), Math.abs(y));
    if (!near(a.mean, b.mean) || !near(a.top, b.top)) return { problem: 'pile heights differ', ours: true };
    return null;
  }
  const driven = new Set(scene.tracks.filter((t) => scene.bodies[t.body].type === 'dynamic').map((t) => t.body));
  if (scene.tracks.length === 0) scene.bodies.forEach((b, i) => b.type === 'dynamic' && driven.add(i));
  for (const i of driven) {
    const apart = distance(ours.position(i), peer.position(i));
    if (!(apart <= c.tolerance))
      return { problem: `end states differ: body ${i} ends ${apart.toFixed(3)} m from ours (tolerance ${c.tolerance} m)`, ours: true };
  }
  return null;
}

// Microseconds a step: the median of five runs of about a fifth of a second each.
function time(world, warm) {
  for (let i = 0; i < warm; ++i) world.step();
  let steps = 1;
  for (;;) {
    const start = performance.now();
    for (let i = 0; i < steps; ++i) world.step();
    if (performance.now() - start > 50) break;
    steps *= 2;
  }
  steps = Math.max(1, Math.round(steps * 4));
  const runs = [];
  for (let r = 0; r < 5; ++r) {
    const start = performance.now();
    for (let i = 0; i < steps; ++i) world.step();
    runs.push(((performance.now() - start) * 1000) / steps);
  }
  runs.sort((a, b) => a - b);
  return runs[2];
}

await Promise.all([OursWorld.load(), RapierWorld.load(), JoltWorld.load()]);
const engines = [
  { name: 'ours (wasm)', World: OursWorld },
  { name: 'Rapier', World: RapierWorld },
  { name: 'Jolt', World: JoltWorld },
];
const files = fs.readdirSync(sceneDir).filter((f) => /^case-\d+\.json$/.test(f))
  .sort((a, b) => parseInt(a.slice(5), 10) - parseInt(b.slice(5), 10));
if (files.length === 0) {
  console.error(`no case-N.json in ${sceneDir}: run peers_export first`);
  process.exit(1);
}
const results = [];
for (const file of files) {
  const c = JSON.parse(fs.readFileSync(path.join(sceneDir, file), 'utf8'));
  if (casePattern && !new RegExp(casePattern).test(c.name)) continue;
  const scene = c.scene;
  const text = JSON.stringify(scene);
  const problems = {};
  for (const e of engines.slice(1)) {
    if (e.broken) {
      problems[e.name] = { problem: `${e.name}: failed on an earlier case — not compared`, ours: false };
      continue;
    }
    const ours = new OursWorld(scene, text);
    let peer = null, extra = '';
    try {
      peer = new e.World(scene, text, c);
      problems[e.name] = compare(c, scene, ours, peer, e.name);
      if (peer.fieldsAsMeshes) extra = ` (${peer.fieldsAsMeshes} height field as triangles)`;
    } catch (error) {
      // A peer that aborts (its wasm out of memory, say) is reported; it is not timed again.
      problems[e.name] = { problem: `${e.name}: failed (${error.message}) — not compared`, ours: false };
      e.broken = true;
    }
    console.log(`check ${c.name.padEnd(28)} ${scene.bodies.length} bodies, ours and ${e.name}${extra}: ` +
                (problems[e.name]?.problem ?? 'same end state'));
    ours.free();
    if (peer && !e.broken) peer.free();
  }
  for (const e of engines) {
    const problem = problems[e.name];
    if (problem) {
      results.push({ case: c.name, engine: e.name, problem: problem.problem, oursFailed: problem.ours });
      continue;
    }
    const world = new e.World(scene, text, c);
    const us = time(world, c.warmSteps);
    world.free();
    console.log(`${(c.name + '/' + e.name).padEnd(40)} ${us.toFixed(1).padStart(10)} us a step`);
    results.push({ case: c.name, engine: e.name, us });
  }
  // Written as it goes: an engine that aborts later leaves the cases measured before it.
  fs.writeFileSync(resultsFile, JSON.stringify(results, null, 1));
}
fs.writeFileSync(resultsFile, JSON.stringify(results, null, 1));
// As the native benchmark: our side failing a check fails the run (after all were measured); a
// peer's own failure is only reported.
if (results.some((r) => r.oursFailed)) process.exitCode = 1;
