// The one table of the peer benchmarks: our step time over each peer's, case by case, from the
// native run against Bullet (Google Benchmark's JSON) and the node run against Rapier and Jolt.
//   node table.mjs NATIVE_JSON WASM_JSON   (either may be missing: its rows are then left out)
import fs from 'node:fs';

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

// What this engine is to reach (ours / peer at most).
function goal(row) {
  if (row.peer === 'Bullet' && /^level .* in motion$/.test(row.case)) return 0.5;
  if (row.peer === 'Bullet' && /^pile/.test(row.case)) return 1.0;
  if (row.peer === 'Rapier (wasm)' && /^level .* in motion$/.test(row.case)) return 1.0;
  return null;
}

const header = ['case', 'peer', 'ours us/step', 'peer us/step', 'ours/peer', 'goal'];
const lines = rows.map((r) => {
  const g = goal(r);
  if (r.problem) return [r.case, r.peer, '-', '-', 'not timed', r.problem];
  const ratio = r.ours / r.theirs;
  const verdict = g === null ? '' : `<= ${g.toFixed(1)} ${ratio <= g ? 'met' : 'missed'}`;
  return [r.case, r.peer, r.ours.toFixed(1), r.theirs.toFixed(1), ratio.toFixed(2), verdict];
});
const widths = header.map((h, i) => Math.max(h.length, ...lines.map((l) => String(l[i]).length)));
const format = (cells) => cells.map((c, i) => (i >= 2 && i <= 4 ? String(c).padStart(widths[i]) : String(c).padEnd(widths[i]))).join('  ').trimEnd();
console.log('\nOur physics against its peers, one run (time of one step; ours/peer below 1 is faster):');
console.log(format(header));
console.log(format(widths.map((w) => '-'.repeat(w))));
for (const l of lines) console.log(format(l));
if (rows.length === 0) console.log('(no peer ran: see the messages above)');
