// The phone's figures, measured in Chromium on SwiftShader (no GPU): the time from navigation
// to the first frame the game draws, the longest stall of the first seconds, frames per second
// in flight over level 1 at 844x390 with device pixel ratio 3, and the game's own cost per frame
// (its step with the renderer's GL calls) against the native build's headless frame when
// build/release has its benchmarks.
// `make bench-web`; SKYPARCEL_BENCH_SECONDS sets the length of the flight sample (default 8). The
// flight is flown twice: on the first visit, and after a reload, as the same phone coming back.
// Then each rung of the quality ladder is held for a while, as a table of the frame rate it holds;
// and the download (the module, its loader and the page, as the stored brotli copies) is summed.
// SKYPARCEL_BENCH_STARTS sets the number of starts (default 5); SKYPARCEL_BENCH_ONLY=starts
// measures the starts and the download alone. The machine's load is printed beside the figures:
// a software rasteriser shares the processor with everything else on it.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../tests/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.SKYPARCEL_WEB_DIR || path.join(root, 'build/web');
const seconds = Number(process.env.SKYPARCEL_BENCH_SECONDS || 8);
const runs = Number(process.env.SKYPARCEL_BENCH_STARTS || 5);
const onlyStarts = process.env.SKYPARCEL_BENCH_ONLY === 'starts';
// A rung holds 60 frames a second when it draws at least this many over its sample: one frame in
// twenty missed at most, which a player does not see as judder.
const holdsSixty = 57;
const load = () => os.loadavg().map((l) => l.toFixed(1)).join(', ');
const loadAtStart = load();

const server = await serve(site);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});

// Starts the game the moment it is ready (as a player tapping at once would) and notes, on the
// page's own clock (0 at navigation), when it was ready and when the first frame was stepped.
const startAtOnce = () => {
  window.skyparcelBench = {};
  const watch = () => {
    const action = document.getElementById('action');
    const bench = window.skyparcelBench;
    if (!bench.ready && action && action.textContent === 'tap to start') {
      bench.ready = performance.now();
      document.getElementById('cover').click();
    }
    if (bench.ready && !bench.firstFrame && window.Module && Module._skyparcel_frames && Module._skyparcel_frames() > 0) {
      bench.firstFrame = performance.now();
      // Where the start went: the page's marks and when the module's files had arrived.
      bench.marks = {};
      for (const mark of performance.getEntriesByType('mark')) bench.marks[mark.name.replace('skyparcel:', '')] = mark.startTime;
      for (const entry of performance.getEntriesByType('resource')) {
        const file = entry.name.split('/').pop();
        if (file === 'skyparcel.js' || file === 'skyparcel.wasm') bench.marks[file] = entry.responseEnd;
      }
      requestAnimationFrame(watchStalls);
      return;
    }
    requestAnimationFrame(watch);
  };
  // Over the first seconds, the longest wait between two frames the game stepped: the splash's
  // load of the game scene (music, menus, the first draw of the land) is the long one.
  let lastFrames = 0, lastAt = 0;
  const watchStalls = () => {
    const bench = window.skyparcelBench, now = performance.now(), frames = Module._skyparcel_frames();
    if (frames !== lastFrames) {
      if (lastAt > 0) bench.longestStall = Math.max(bench.longestStall || 0, now - lastAt);
      lastFrames = frames;
      lastAt = now;
    }
    if (now - bench.firstFrame < 5000) requestAnimationFrame(watchStalls);
    else bench.stallsWatched = true;
  };
  requestAnimationFrame(watch);
};

// From the main menu into level 1; then, once the take-off is over and the render scale has
// had a moment to find its level, the frames over the sample's length.
async function flyLevelOne(page) {
  await tapWhenShown(page, 'StartButton', async () => !!(await uiObjectCentre(page, 'Level 1')));
  await tapWhenShown(page, 'Level 1', async () => !!(await uiObjectCentre(page, 'PlayButton')));
  await tapWhenShown(page, 'PlayButton', async () => !(await uiObjectCentre(page, 'MainMenu')));
  // Settle: the take-off, and the render scale finding its level.
  await page.waitForTimeout(4000);
  return page.evaluate((ms) => new Promise((resolve) => {
    const canvas = document.getElementById('canvas');
    const first = { frames: Module._skyparcel_frames(), step: Module._skyparcel_step_ms(), at: performance.now() };
    // The page's animation frames over the same time: the most the game could have drawn.
    let animationFrames = 0, counting = true;
    const count = () => { if (!counting) return; ++animationFrames; requestAnimationFrame(count); };
    requestAnimationFrame(count);
    setTimeout(() => {
      counting = false;
      const frames = Module._skyparcel_frames() - first.frames;
      const elapsed = performance.now() - first.at;
      resolve({ fps: (frames * 1000) / elapsed, frames, animationFrames,
                stepMs: (Module._skyparcel_step_ms() - first.step) / frames, width: canvas.width, height: canvas.height });
    }, ms);
  }), seconds * 1000);
}

async function uiObjectCentre(page, name) {
  return page.evaluate((objectName) => {
    const pointer = Module.ccall('skyparcel_ui_object_centre', 'number', ['string'], [objectName]);
    if (!pointer) return null;
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    return {
      x: rect.left + Module.HEAPF32[pointer >> 2] * (rect.width / canvas.width),
      y: rect.top + (canvas.height - Module.HEAPF32[(pointer >> 2) + 1]) * (rect.height / canvas.height),
    };
  }, name);
}

async function tapWhenShown(page, name, until) {
  for (let tries = 0; tries < 200; tries++) {
    const centre = await uiObjectCentre(page, name);
    if (centre) await page.touchscreen.tap(centre.x, centre.y);
    await page.waitForTimeout(250);
    if (await until()) return;
  }
  throw new Error(`"${name}" never did what was asked`);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

try {
  const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
  const starts = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.addInitScript(startAtOnce);
    await page.goto(server.url);
    await page.waitForFunction(() => window.skyparcelBench && window.skyparcelBench.stallsWatched, null, { timeout: 60000 });
    starts.push(await page.evaluate(() => window.skyparcelBench));
    await context.close();
  }

  // What a phone downloads: the stored brotli copies the server sends.
  const download = {};
  for (const file of ['skyparcel.wasm', 'skyparcel.js', 'index.html']) {
    const stored = path.join(site, `${file}.br`);
    download[file] = fs.existsSync(stored) ? fs.statSync(stored).size : NaN;
  }
  const downloadTotal = Object.values(download).reduce((a, b) => a + b, 0);
  const printStarts = () => {
    console.log(`phone benchmark: Chromium on SwiftShader, 844x390 CSS pixels at device pixel ratio 3 ` +
                `(load average ${loadAtStart} at the start, ${load()} now, ${os.cpus().length} cores)`);
    console.log(`  download (brotli)       ${(downloadTotal / 1024).toFixed(1)} KB: module ` +
                `${(download['skyparcel.wasm'] / 1024).toFixed(1)}, loader ${(download['skyparcel.js'] / 1024).toFixed(1)}, ` +
                `page ${(download['index.html'] / 1024).toFixed(1)}`);
    console.log(`  navigation to ready     ${median(starts.map((s) => s.ready)).toFixed(0)} ms (median of ${runs})`);
    console.log(`  navigation to 1st frame ${median(starts.map((s) => s.firstFrame)).toFixed(0)} ms (median of ${runs}; ` +
                `each: ${starts.map((s) => s.firstFrame.toFixed(0)).join(', ')})`);
    console.log(`  longest stall, 1st 5 s  ${median(starts.map((s) => s.longestStall)).toFixed(0)} ms (median; each: ` +
                `${starts.map((s) => s.longestStall.toFixed(0)).join(', ')}; the splash's load of the game scene)`);
    // The start, step by step: each moment's median time since navigation.
    const moments = [['skyparcel.js', 'loader arrived'], ['skyparcel.wasm', 'module arrived'],
                     ['runtime', 'module compiled, runtime up'], ['main', 'main'], ['storage', 'saves read'],
                     ['booted', 'game data and engine'], ['canvas', 'WebGL context'], ['renderer', 'renderer (shaders, font)'],
                     ['first-frame', 'first frame stepped']];
    for (const [key, label] of moments) {
      const times = starts.map((s) => (s.marks || {})[key]).filter((t) => typeof t === 'number');
      if (times.length) console.log(`    ${label.padEnd(28)} ${median(times).toFixed(0).padStart(5)} ms`);
    }
  };
  if (onlyStarts) {
    printStarts();
    process.exit(0);
  }

  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  await page.addInitScript(startAtOnce);
  await page.goto(server.url);
  await page.waitForFunction(() => window.skyparcelBench && window.skyparcelBench.firstFrame, null, { timeout: 60000 });
  const sample = await flyLevelOne(page);
  // (A build from before the quality ladder has no rungs to hold: SKYPARCEL_WEB_DIR may point at one.)
  const hasRungs = await page.evaluate(() => typeof Module._skyparcel_render_rung === 'function');
  sample.rung = hasRungs ? await page.evaluate(() => Module._skyparcel_render_rung()) : -1;
  // The same phone coming back: the page starts on the rung the first visit settled on.
  await page.reload();
  await page.waitForFunction(() => window.skyparcelBench && window.skyparcelBench.firstFrame, null, { timeout: 60000 });
  const again = await flyLevelOne(page);
  // What the rung the flight ended on is, from the page's log of the rungs it moved to.
  const rungsMovedTo = log.filter((l) => l.includes('render quality:')).map((l) => l.replace(/^.*render quality: /, ''));
  const describeRung = (rung) =>
    rungsMovedTo.filter((text) => text.startsWith(`rung ${rung} `)).pop() || (rung === 0 ? 'the best' : 'not logged');

  // Each rung of the quality ladder held for a while: what it costs here.
  const rungs = [];
  const rungCount = hasRungs ? await page.evaluate(() => (Module._skyparcel_render_rung_count ? Module._skyparcel_render_rung_count() : 11)) : 0;
  const rungList = process.env.SKYPARCEL_BENCH_RUNGS ? process.env.SKYPARCEL_BENCH_RUNGS.split(',').map(Number)
                                                      : [...Array(rungCount).keys()];
  for (const rung of rungList) {
    const logged = log.length;
    await page.evaluate((r) => Module._skyparcel_pin_render_rung(r), rung);
    await page.waitForTimeout(1500);
    const held = await page.evaluate((ms) => new Promise((resolve) => {
      const first = { frames: Module._skyparcel_frames(), at: performance.now() };
      setTimeout(() => resolve({ fps: ((Module._skyparcel_frames() - first.frames) * 1000) / (performance.now() - first.at) }), ms);
    }), 3000);
    const text = await page.evaluate((r) => (Module._skyparcel_render_rung_text
      ? Module.ccall('skyparcel_render_rung_text', 'string', ['number'], [r]) : null), rung);
    const described = log.slice(logged).filter((l) => l.includes('render quality:')).pop();
    rungs.push({ rung, ...held, text: text || (described ? described.replace(/^.*render quality: /, '') : describeRung(rung)) });
  }
  await context.close();

  let native = null;
  const nativeBench = path.join(root, 'build/release/bench/game_bench');
  if (fs.existsSync(nativeBench)) {
    const out = execFileSync(nativeBench, ['--benchmark_filter=BM_FrameOfALevelInFlight/1$', '--benchmark_format=json'],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    const run = JSON.parse(out).benchmarks.find((b) => b.run_type === 'iteration');
    if (run) native = run.real_time / (run.time_unit === 'us' ? 1000 : run.time_unit === 'ns' ? 1e6 : 1);
  }

  printStarts();
  console.log(`  in flight (level 1)     ${sample.fps.toFixed(1)} fps over ${seconds} s, drawn at ${sample.width}x${sample.height}` +
              `, on rung ${sample.rung} at the end (${describeRung(sample.rung)})`);
  console.log(`                          ${sample.frames} frames drawn of the page's ${sample.animationFrames} animation frames`);
  console.log(`  in flight, next visit  ${again.fps.toFixed(1)} fps, ${again.frames} frames drawn of ${again.animationFrames}, ` +
              `drawn at ${again.width}x${again.height}`);
  // The rung table: what each rung draws and the frame rate it holds here.
  console.log('  each rung held for 3 s (frames a second; "holds 60" from ' + holdsSixty + ' up):');
  for (const r of rungs) {
    console.log(`    ${r.fps.toFixed(1).padStart(5)} fps ${r.fps >= holdsSixty ? 'holds 60' : '        '}  ${r.text}`);
  }
  const best = rungs.find((r) => r.fps >= holdsSixty);
  console.log(`  best rung holding 60    ${best ? best.text : 'none'}`);
  console.log(`  game step per frame     ${sample.stepMs.toFixed(2)} ms in the browser (with its GL calls)`);
  if (native !== null) {
    console.log(`  native headless frame   ${native.toFixed(3)} ms (build/release game_bench, no drawing): ` +
                `browser/native ${(sample.stepMs / native).toFixed(1)}x`);
  } else {
    console.log('  native headless frame   not measured: build/release/bench/game_bench is missing (make build-release)');
  }
} finally {
  await browser.close();
  await server.close();
}
