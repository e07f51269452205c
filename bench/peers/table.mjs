// The one table of the peer benchmarks: our step time over each peer's, case by case, from the
// native run against Bullet (Google Benchmark's JSON) and the node run against Rapier and Jolt.
//   node table.mjs NATIVE_JSON WASM_JSON   (either may be missing: its rows are then left out)
import fs from 'node:fs';
import os from 'node:os';

const [nativeFile, wasmFile] = process.argv.slice(2);
const read = (file) => (file && fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : null);

const rows = [];  // { case, peer, ours, theirs, problem }
const native = read(nativeFile);
if (native) {
  const perUs = { ns: 1e-3, us: 1, ms: 1e3, s: 1e6 };
  const times = new Map();
  const hasMedians = native.benchmarks.some((b) => b.aggregate_name === 'median');
  for (const b of native.benchmarks) {
    if (hasMedians ? b.aggregate_name !== 'median' : b.run_type === 'aggregate') continue;
    const name = b.run_name ?? b.name;
    const cut = name.lastIndexOf('/');
    const key = name.slice(0, cut), engine = name.slice(cut + 1);
    if (!times.has(key)) times.set(key, {});
    times.get(key)[engine] = b.error_occurred ? { problem: b.error_message } : { us: b.real_time * perUs[b.time_unit] };
  }
  for (const [key, t] of times)
    rows.push({ case: key, peer: 'Bullet', ours: t.ours?.us, theirs: t.Bullet?.us, problem: t.ours?.problem ?? t.Bullet?.problem });
}
const wasm = read(wasmFile);
if (wasm) {
  const ours = new Map(wasm.filter((r) => r.engine === 'ours (wasm)').map((r) => [r.case, r]));
  for (const r of wasm) {
    if (r.engine === 'ours (wasm)') continue;
    rows.push({ case: r.case, peer: `${r.engine} (wasm)`, ours: ours.get(r.case)?.us, theirs: r.us, problem: r.problem });
  }
}

// What ours / peer is to reach at most, by case and peer.
const goals = [
  { peer: 'Bullet', caseRe: /^level .* in motion$/, goal: 0.25 },
  { peer: 'Jolt (wasm)', caseRe: /^level .* in motion$/, goal: 0.35 },
  { peer: 'Bullet', caseRe: /^pile/, goal: 0.5 },
  { peer: 'Rapier (wasm)', caseRe: /^pile/, goal: 0.6 },
  { peer: 'Jolt (wasm)', caseRe: /^pile/, goal: 1.0 },
];
function goal(row) {
  const g = goals.find((x) => x.peer === row.peer && x.caseRe.test(row.case));
  return g ? g.goal : null;
}

// How our own step grows with the pile: the largest awake pile against the smallest, on each
// build of ours, against the n log n bound (16 times the boxes: at most 20 times the time).
function growthRows() {
  const out = [];
  const awake = (peer) => rows.filter((r) => r.peer === peer && /^awake pile of \d+ boxes$/.test(r.case) && r.ours)
    .map((r) => ({ n: parseInt(r.case.match(/\d+/)[0], 10), us: r.ours }))
    .sort((a, b) => a.n - b.n);
  for (const [build, peer] of [['ours (native)', 'Bullet'], ['ours (wasm)', 'Rapier (wasm)']]) {
    const piles = awake(peer);
    if (piles.length < 2) continue;
    const small = piles[0], large = piles[piles.length - 1];
    out.push({ case: `awake pile ${large.n} / ${small.n} boxes`, peer: build, ours: large.us, theirs: small.us, growth: true,
               goal: (20 * large.n) / small.n / 16 });
  }
  return out;
}

const header = ['case', 'peer', 'ours us/step', 'peer us/step', 'ours/peer', 'goal'];
const lines = [...rows, ...growthRows()].map((r) => {
  const g = r.growth ? r.goal : goal(r);
  if (r.problem) return [r.case, r.peer, '-', '-', 'not timed', r.problem];
  if (r.ours === undefined || r.theirs === undefined) return [r.case, r.peer, '-', '-', 'not timed', 'a side is missing'];
  const ratio = r.ours / r.theirs;
  const verdict = g === null ? '' : `<= ${r.growth ? g.toFixed(0) : g.toFixed(2)} ${ratio <= g ? 'met' : 'missed'}`;
  return [r.case, r.peer, r.ours.toFixed(1), r.theirs.toFixed(1), ratio.toFixed(2), verdict];
});
const widths = header.map((h, i) => Math.max(h.length, ...lines.map((l) => String(l[i]).length)));
const format = (cells) => cells.map((c, i) => (i >= 2 && i <= 4 ? String(c).padStart(widths[i]) : String(c).padEnd(widths[i]))).join('  ').trimEnd();
const load = os.loadavg().map((x) => x.toFixed(1)).join(', ');
console.log('\nOur physics against its peers, one run (time of one step; ours/peer below 1 is faster):');
console.log(`machine load ${load} (1, 5, 15 minutes) on ${os.cpus().length} cores`);
console.log(format(header));
console.log(format(widths.map((w) => '-'.repeat(w))));
for (const l of lines) console.log(format(l));
if (rows.length === 0) console.log('(no peer ran: see the messages above)');
console.log('(the growth rows: ours on the largest awake pile over ours on the smallest, its own time in both columns)');
