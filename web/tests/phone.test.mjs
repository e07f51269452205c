// Plays the game in Chromium as a phone would: tap to start, the menu draws, START and the first
// level are tapped through the real touch path, and the game's log confirms each step. Then the
// controls: the touch stick held, lifted and pressed again with a second finger on the pause
// button, tilt chosen on the controls panel and flown both ways from emulated device motion, and
// the panel as a desktop browser shows it. Screenshots of each step go to build/web-test/.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.SKYPARCEL_WEB_DIR || path.resolve(here, '../../build/web');
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
const shots = process.env.SKYPARCEL_WEB_SHOTS || path.resolve(here, '../../build/web-test');
fs.mkdirSync(shots, { recursive: true });
const shot = (name) => path.join(shots, `${name}.png`);

// The console of the page under test; each scenario starts a fresh one.
let log = [];
let pageErrors = [];

function step(text) {
  console.log(`- ${text}`);
}

async function waitFor(what, condition, timeoutMs = 30000, intervalMs = 100) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > until) {
      throw new Error(`timed out waiting for ${what}\n--- game log ---\n${log.join('\n')}\n--- page errors ---\n${pageErrors.join('\n')}`);
    }
    await new Promise((resolve) => setTimeout(resolve, intervalMs));
  }
}

const waitForLog = (line, timeoutMs) => waitFor(`"${line}" in the log`, () => log.some((l) => l.includes(line)), timeoutMs);

// The centre of a named UI object in CSS pixels of the page, or null while it is not shown.
function uiObjectCentre(page, name) {
  return page.evaluate((objectName) => {
    if (!window.Module || !Module.calledRun) return null;
    const pointer = Module.ccall('skyparcel_ui_object_centre', 'number', ['string'], [objectName]);
    if (!pointer) return null;
    const x = Module.HEAPF32[pointer >> 2], y = Module.HEAPF32[(pointer >> 2) + 1];
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    return {
      x: rect.left + x * (rect.width / canvas.width),
      y: rect.top + (canvas.height - y) * (rect.height / canvas.height),
    };
  }, name);
}

// The words a named UI object shows, or null while it is not shown.
function uiText(page, name) {
  return page.evaluate((objectName) => {
    if (!window.Module || !Module.calledRun) return null;
    return Module.ccall('skyparcel_ui_text', 'string', ['string'], [objectName]);
  }, name);
}

async function tapObject(page, name) {
  const centre = await waitFor(`UI object "${name}"`, () => uiObjectCentre(page, name));
  step(`tap "${name}" at (${centre.x.toFixed(0)}, ${centre.y.toFixed(0)})`);
  await page.touchscreen.tap(centre.x, centre.y);
}

async function clickObject(page, name) {
  const centre = await waitFor(`UI object "${name}"`, () => uiObjectCentre(page, name));
  step(`click "${name}" at (${centre.x.toFixed(0)}, ${centre.y.toFixed(0)})`);
  await page.mouse.click(centre.x, centre.y);
}

async function openGame(context, prepare) {
  log = [];
  pageErrors = [];
  const page = await context.newPage();
  if (prepare) await prepare(page);
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  step(`open ${server.url}`);
  await page.goto(server.url);
  await waitFor('"tap to start"', async () => (await page.textContent('#action')) === 'tap to start', 60000);
  return page;
}

function assertClean() {
  const errors = log.filter((l) => l.startsWith('[error]'));
  assert.deepEqual(errors, [], 'the game logs no errors');
  assert.deepEqual(pageErrors, [], 'the page throws nothing');
}

// How varied the picture on screen is: the share of its most common colour and the number of
// distinct colours, counted in the browser from a screenshot.
async function pictureVariety(page, file) {
  const png = await page.screenshot({ path: file });
  return page.evaluate(async (base64) => {
    const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const { data } = context.getImageData(0, 0, bitmap.width, bitmap.height);
    const counts = new Map();
    for (let i = 0; i < data.length; i += 4) {
      const key = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const pixels = data.length / 4;
    return { distinct: counts.size, commonest: Math.max(...counts.values()) / pixels };
  }, png.toString('base64'));
}

function assertVaried(variety, what) {
  step(`${what}: ${variety.distinct} colours, the commonest covers ${(variety.commonest * 100).toFixed(1)}%`);
  assert.ok(variety.distinct >= 50, `${what} should draw a varied picture (${variety.distinct} colours)`);
  assert.ok(variety.commonest < 0.9, `${what} should not be one flat colour (${(variety.commonest * 100).toFixed(1)}%)`);
}


// How many frames the game has drawn since it started.
const gameFrames = (page) => page.evaluate(() => Module.ccall('skyparcel_frames', 'number', [], []));

// The aeroplane's bank in radians (positive to the right), NaN while no level is flown.
const aeroplaneRoll = (page) => page.evaluate(() => Module.ccall('skyparcel_aeroplane_roll', 'number', [], []));

async function waitForBank(page, way, what) {
  const roll = await waitFor(`the aeroplane to bank ${what}`, async () => {
    const r = await aeroplaneRoll(page);
    return r * way > 0.3 ? r : null;
  }, 15000);
  step(`banks ${what}: roll ${roll.toFixed(2)} rad`);
}

async function waitForLevelWings(page) {
  await waitFor('the wings to come level', async () => Math.abs(await aeroplaneRoll(page)) < 0.15, 15000);
}

// Fingers through the browser's own touch events, as a phone sends them. A touchStart or
// touchMove lists every finger down; a touchEnd lists the fingers that lift (none: all of them).
async function touches(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 5, radiusY: 5, force: 1 })),
  });
}

// Opens the first level from the start of the game with taps, up to its start menu.
async function openFirstLevel(page) {
  step('tap to start');
  await page.touchscreen.tap(422, 195);
  await waitFor('the cover to go', async () => (await page.getAttribute('#cover', 'class')) === 'hidden');
  await tapObject(page, 'StartButton');
  await waitForLog('LevelManager Start');
  await tapObject(page, 'Level 1');
  await waitForLog('OnLevelClick: 0');
}

// Taps a button of the start menu until what it opens shows: its panel fades in first. With
// `mouse` it clicks, as a desktop browser's player does.
async function tapUntil(page, name, shown, what, mouse = false) {
  await waitFor(what, async () => {
    const centre = await uiObjectCentre(page, name);
    if (centre && mouse) await page.mouse.click(centre.x, centre.y);
    else if (centre) await page.touchscreen.tap(centre.x, centre.y);
    await page.waitForTimeout(300);
    return shown();
  }, 20000, 200);
  step(`tapped "${name}": ${what}`);
}

const pressPlay = (page) =>
  tapUntil(page, 'PlayButton', async () => !(await uiObjectCentre(page, 'MainMenu')), 'the level to start');

// Gravity as a phone held in the page's orientation reports it, rolled clockwise by the given
// degrees, in the device's own axes (m/s², the force holding the device up).
function heldRolledBy(degrees, screenAngle) {
  const r = (degrees * Math.PI) / 180, a = (screenAngle * Math.PI) / 180;
  const sx = Math.sin(r), sy = -Math.cos(r);
  const dx = sx * Math.cos(a) + sy * Math.sin(a), dy = -sx * Math.sin(a) + sy * Math.cos(a);
  return { x: -dx * 9.80665, y: -dy * 9.80665, z: 0 };
}

// What prefs.txt holds in IndexedDB, where the next visit reads it back; null when absent.
const storedPrefs = (page) => page.evaluate(() => new Promise((resolve) => {
  const folder = '/home/web_user/.local/share/skyparcel';
  const open = indexedDB.open(folder);
  open.onerror = () => resolve(null);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
    const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(folder + '/prefs.txt');
    get.onerror = () => resolve(null);
    get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
    db.close();
  };
}));

const isShown = (page, selector) => page.evaluate((s) => {
  const element = document.querySelector(s);
  return !!element && getComputedStyle(element).display !== 'none' && element.getBoundingClientRect().width > 0;
}, selector);


// ---- The finish on a phone and a tablet: every control a finger can hit, nothing under another,
// only what fits the platform, and the player always told where the game is. ----
const finishDevices = [
  { name: 'phone', context: { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true } },
  { name: 'tablet', context: { viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true } },
];

// The game's pressable controls and drawn words now, in CSS pixels of the page (top-left origin).
async function shownUi(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const kx = box.width / canvas.width, ky = box.height / canvas.height;
    const toCss = (r) => ({ ...r, left: box.left + r.x * kx, top: box.top + (canvas.height - r.y - r.h) * ky, width: r.w * kx, height: r.h * ky });
    const read = (probe) => JSON.parse(Module.ccall(probe, 'string', [], []));
    return {
      controls: read('skyparcel_ui_controls').map(toCss),
      texts: read('skyparcel_ui_texts').map((t) => ({ ...toCss(t), cssPx: t.px * ky })),
    };
  });
}

// One screen as a player meets it: saved as <device>-<screen>.png, and every control on it big
// enough for a thumb, clear of every other control and of the page's own buttons, inside the safe
// area; on the phone, no word smaller than 16 CSS px.
async function checkScreen(page, device, screen, { insets = { left: 0, right: 0, top: 0, bottom: 0 } } = {}) {
  await page.waitForTimeout(200);
  await page.screenshot({ path: shot(`${device}-${screen}`) });
  const { controls, texts } = await shownUi(page);
  const viewport = page.viewportSize();
  const reachable = controls.filter((c) => c.reachable);
  const problems = [];
  const expect = (ok, what) => { if (!ok) problems.push(`${device} ${screen}: ${what}`); };
  expect(reachable.length > 0, 'no control can be pressed');
  step(`${device} ${screen}: ${reachable.map((c) => `${c.name} ${c.width.toFixed(0)}x${c.height.toFixed(0)}`).join(', ')}`);
  // A control of the same screen drawn over another; a card over a whole screen may cover its
  // controls, as its backdrop does.
  const screenOf = (p) => p.split('/')[0];
  for (const c of controls) {
    const over = controls.find((d) => d.path === c.coveredBy);
    expect(c.reachable || !over || screenOf(over.path) !== screenOf(c.path), `"${c.path}" lies under "${c.coveredBy}"`);
  }
  for (const c of reachable) {
    expect(c.width >= 43.5 && c.height >= 43.5, `"${c.path}" is ${c.width.toFixed(1)}x${c.height.toFixed(1)} CSS px, under 44`);
    expect(c.left >= insets.left - 0.5 && c.top >= insets.top - 0.5 && c.left + c.width <= viewport.width - insets.right + 0.5 &&
      c.top + c.height <= viewport.height - insets.bottom + 0.5, `"${c.path}" lies outside the safe area`);
    for (const d of reachable) {
      if (d.path <= c.path) continue;
      const gap = Math.max(d.left - (c.left + c.width), c.left - (d.left + d.width), d.top - (c.top + c.height), c.top - (d.top + d.height));
      expect(gap >= 4, `"${c.path}" and "${d.path}" are ${gap.toFixed(1)} px apart: a thumb could hit both`);
    }
  }
  const covered = await page.evaluate((list) => list.flatMap((c) => {
    const inset = 3;
    const points = [[c.left + c.width / 2, c.top + c.height / 2], [c.left + inset, c.top + inset], [c.left + c.width - inset, c.top + inset],
      [c.left + inset, c.top + c.height - inset], [c.left + c.width - inset, c.top + c.height - inset]];
    return [...new Set(points.map(([x, y]) => document.elementFromPoint(x, y)).filter((e) => e && e.id !== 'canvas')
      .map((e) => `"${c.path}" under the page's #${e.id || e.tagName}`))];
  }), reachable);
  covered.forEach((what) => expect(false, what));
  // Cards, bands and hints that come and go: none over another, nor over a control.
  const shownPanels = (await page.evaluate((names) => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const kx = box.width / canvas.width, ky = box.height / canvas.height;
    return names.map((name) => {
      const pointer = Module.ccall('skyparcel_ui_object_rect', 'number', ['string'], [name]);
      if (!pointer) return null;
      const [x, y, w, h, order] = Array.from(Module.HEAPF32.subarray(pointer >> 2, (pointer >> 2) + 5));
      return { path: name, order, left: box.left + x * kx, top: box.top + (canvas.height - y - h) * ky, width: w * kx, height: h * ky };
    }).filter(Boolean);
  }, finishPanels));
  const overlap = (a, b) => Math.min(a.left + a.width, b.left + b.width) - Math.max(a.left, b.left) > 0.5 &&
    Math.min(a.top + a.height, b.top + b.height) - Math.max(a.top, b.top) > 0.5;
  for (const a of shownPanels) {
    for (const b of shownPanels) if (a.path < b.path) expect(!overlap(a, b), `"${a.path}" lies over "${b.path}"`);
    for (const c of reachable) expect(a.order < c.order || !overlap(a, c), `"${a.path}" lies over the control "${c.path}"`);
  }
  if (device === 'phone') {
    for (const t of texts) expect(t.cssPx >= 15.9, `"${t.text.replace(/\n/g, ' ')}" (${t.path}) is drawn ${t.cssPx.toFixed(1)} CSS px high, under 16`);
  }
  finishProblems.push(...problems);
  return { controls: reachable, texts };
}

// What comes and goes over the flight and the start menu: the first level's tip, the start menu's
// title and band, the HUD's counter plates, the stick, the tilt hint and its calibration prompt,
// the lesson and delivery bands.
const finishPanels = ['InfoPopup', 'GameLogo', 'Instructions', 'ItemPlate', 'CountersPlate', 'Base', 'TiltHint',
  'CalibrationPopup', 'LessonBand', 'EmptyInfo', 'LockedNotice'];

// What the screens got wrong, told all at once at the end of a device's walk.
const finishProblems = [];

// The screens of the game in the order a first-time player meets them, checked on one device:
// sizes and overlaps on every screen, no EXIT, a locked level that says so, the level's start menu
// that names it and shows at once when tapped, PLAY on its first tap, and the pause card after the
// screen was turned upright and back and after the GPU context was lost and restored.
async function finishWalk(device) {
  const { width, height } = device.context.viewport;
  console.log(`${device.name} (${width}x${height} at ${device.context.deviceScaleFactor}x): every screen, every control:`);
  const context = await browser.newContext(device.context);
  const page = await openGame(context);
  await page.screenshot({ path: shot(`${device.name}-cover`) });
  step('tap to start');
  await page.touchscreen.tap(width / 2, height / 2);
  await waitFor('the cover to go', async () => (await page.getAttribute('#cover', 'class')) === 'hidden');
  await waitFor('the START button', () => uiObjectCentre(page, 'StartButton'));
  await page.waitForTimeout(1500);
  const main = await checkScreen(page, device.name, 'main-menu');
  if (main.controls.some((c) => c.name === 'ExitButton') || await uiObjectCentre(page, 'ExitButton')) finishProblems.push('an EXIT button in the browser');

  // The store-rating card, as a first completed level opens it: in a browser there is no store
  // to send a rating to, and the choices are stars.
  await page.evaluate(() => Module._skyparcel_open_rating_card());
  const rating = await waitFor('the rating card', () => uiText(page, 'Review Prompt Message'), 5000);
  step(`the rating card says: "${rating}"`);
  assert.equal(rating, 'Tap a star to rate the game.', 'the rating card asks for the player\'s word, not a store rating');
  for (let star = 1; star <= 5; star++) {
    const words = await uiText(page, `Review Star ${star}`);
    assert.ok(words !== null && !/\d/.test(words), `rating choice ${star} is a star, not a number ("${words}")`);
  }
  await checkScreen(page, device.name, 'rating-card');
  await tapObject(page, 'Review Not Now');
  await waitFor('the rating card to go', async () => !(await uiText(page, 'Review Prompt Message')));

  await tapObject(page, 'StartButton');
  await waitForLog('LevelManager Start');
  await page.waitForTimeout(800);
  await checkScreen(page, device.name, 'level-select');
  // A locked level's tile says so, on screen.
  await tapObject(page, 'Level 5');
  const notice = await waitFor('the locked level notice', () => uiText(page, 'LockedNotice'), 3000);
  step(`the level select says: "${notice}"`);
  assert.match(notice, /Level 5 is locked/, 'a tap on a locked level says it is locked');
  await page.waitForTimeout(150);
  await page.screenshot({ path: shot(`${device.name}-level-locked`) });

  // The start menu: a tap during its wait shows it at once, and PLAY takes the first tap on it.
  await tapObject(page, 'Level 1');
  await waitForLog('OnLevelClick: 0');
  await page.waitForTimeout(500);
  const playShown = async () => (await shownUi(page)).controls.some((c) => c.name === 'PlayButton' && c.reachable);
  assert.ok(!(await playShown()), 'PLAY waits for the start menu to come in');
  step('a tap on the empty sky during the wait');
  await page.touchscreen.tap(width * 0.8, height * 0.45);
  await waitFor('PLAY shown at once', playShown, 1500, 50);
  const title = await uiText(page, 'GameLogo');
  step(`the start menu names the level: "${title.replace(/\n/g, ' ')}"`);
  assert.match(title, /^LEVEL 1\n\S/, 'the start menu shows the level number and name');
  await checkScreen(page, device.name, 'start-menu');
  await tapObject(page, 'ControlsButton');
  await waitFor('the controls panel', () => uiObjectCentre(page, 'ControlsSettings'), 3000);
  await checkScreen(page, device.name, 'controls');
  await tapObject(page, 'Close');
  await waitFor('the controls panel to close', async () => !(await uiObjectCentre(page, 'ControlsSettings')));
  await tapObject(page, 'PlayButton');
  // PLAY pressed, the menu stops answering at once and leaves as the aeroplane rolls.
  await waitFor('PLAY to take the first tap on it', async () => !(await shownUi(page)).controls.some((c) => c.name === 'PlayButton'), 1000, 50);
  await waitFor('the start menu to go', async () => !(await uiObjectCentre(page, 'MainMenu')), 6000);
  await page.waitForTimeout(1500);
  await checkScreen(page, device.name, 'flight');
  await tapObject(page, 'ControlsBack');
  await waitFor('the help card', () => uiObjectCentre(page, 'Controls'));
  await checkScreen(page, device.name, 'help');
  await tapObject(page, 'ControlsDone');
  await waitFor('the help card to close', async () => !(await uiObjectCentre(page, 'Controls')));
  await tapObject(page, 'PauseButton');
  await waitFor('the pause card', () => uiObjectCentre(page, 'PausePanel'));
  await checkScreen(page, device.name, 'paused');
  await tapObject(page, 'Resume');
  await waitFor('the pause card to go', async () => !(await uiObjectCentre(page, 'PausePanel')));

  // Turned upright in flight and back: the flight waits on the pause card.
  step('turned upright in flight');
  await page.setViewportSize({ width: height, height: width });
  await waitFor('the prompt to turn', () => isShown(page, '#turn'), 3000);
  const words = await page.textContent('#turn');
  step(`the page says: "${words}"`);
  assert.ok(words.includes(device.name === 'tablet' ? 'tablet' : 'phone'), `the prompt speaks of the ${device.name}`);
  await page.screenshot({ path: shot(`${device.name}-turn-sideways`) });
  step('and sideways again');
  await page.setViewportSize({ width, height });
  await waitFor('the pause card after turning back', () => uiObjectCentre(page, 'PausePanel'), 5000);
  await checkScreen(page, device.name, 'paused-after-turn');
  await tapObject(page, 'Resume');
  await waitFor('the pause card to go', async () => !(await uiObjectCentre(page, 'PausePanel')));

  // The GPU context lost: the page says the picture is coming back, then the pause card waits.
  step('the GPU context lost');
  await page.evaluate(() => {
    window.skyparcelLoseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.skyparcelLoseContext.loseContext();
  });
  await waitFor('"Restoring graphics…" on the page', async () => (await isShown(page, '#restoring')) &&
    (await page.textContent('#restoring')) === 'Restoring graphics…', 5000);
  await page.screenshot({ path: shot(`${device.name}-restoring-graphics`) });
  await page.evaluate(() => window.skyparcelLoseContext.restoreContext());
  await waitFor('the message to go', async () => !(await isShown(page, '#restoring')), 10000);
  await waitFor('the pause card after the context came back', () => uiObjectCentre(page, 'PausePanel'), 5000);
  await checkScreen(page, device.name, 'paused-after-context');
  await tapObject(page, 'Resume');
  await waitFor('the pause card to go', async () => !(await uiObjectCentre(page, 'PausePanel')));

  // Out of fuel: the failure screen, then GIVE UP and the failed end popup.
  await page.evaluate(() => Module._skyparcel_drain_fuel());
  await waitFor('the failure screen', async () => (await shownUi(page)).controls.some((c) => c.name === 'GiveUp'), 8000);
  await page.waitForTimeout(1500);
  await checkScreen(page, device.name, 'out-of-fuel');
  await tapObject(page, 'GiveUp');
  await waitFor('the end popup', () => uiObjectCentre(page, 'WinPopup'), 8000);
  await page.waitForTimeout(1500);
  await checkScreen(page, device.name, 'level-failed');
  assert.deepEqual(finishProblems.splice(0), [], `${device.name}: every screen fits a thumb`);
  assertClean();
  await context.close();
}

// A phone with its notch on the left and a home bar: the menus' veil and the pause card's
// dimming reach the screen's edges behind the notch, and every control stays inside the safe area.
async function finishNotch() {
  console.log('phone with a notch (844x390 at 3x): backdrops to the edges, controls inside the safe area:');
  const context = await browser.newContext(finishDevices[0].context);
  const insets = { left: 47, right: 0, top: 0, bottom: 21 };
  const page = await openGame(context, async (p) => {
    const emulation = await context.newCDPSession(p);
    await emulation.send('Emulation.setSafeAreaInsetsOverride', { insets });
  });
  const fillsScreen = async (name) => {
    const centre = await waitFor(`"${name}"`, () => uiObjectCentre(page, name));
    step(`"${name}" centred at (${centre.x.toFixed(1)}, ${centre.y.toFixed(1)})`);
    return Math.abs(centre.x - 422) < 1 && Math.abs(centre.y - 195) < 1;
  };
  step('tap to start');
  await page.touchscreen.tap(422, 195);
  await waitFor('the cover to go', async () => (await page.getAttribute('#cover', 'class')) === 'hidden');
  await waitFor('the START button', () => uiObjectCentre(page, 'StartButton'));
  await page.waitForTimeout(1000);
  await checkScreen(page, 'phone', 'notch-main-menu', { insets });
  assert.ok(await fillsScreen('Sky'), "the menus' veil fills the whole screen, behind the notch too");
  await tapObject(page, 'StartButton');
  await tapObject(page, 'Level 1');
  await waitForLog('OnLevelClick: 0');
  await pressPlay(page);
  await tapObject(page, 'PauseButton');
  await waitFor('the pause card', () => uiObjectCentre(page, 'PausePanel'));
  await checkScreen(page, 'phone', 'notch-paused', { insets });
  assert.ok(await fillsScreen('PausePanel'), "the pause card's dimming fills the whole screen");
  assert.deepEqual(finishProblems.splice(0), [], 'with a notch every screen fits a thumb');
  assertClean();
  await context.close();
}

const server = await serve(site);
const browser = await chromium.launch({
  executablePath: browserPath,
  headless: true,
  // WebGL 2 on SwiftShader: there is no GPU on a test machine.
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
let failed = false;
try {
  console.log('phone (touch, 844x390):');
  const phone = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
  const page = await openGame(phone);
  await page.screenshot({ path: shot('cover') });

  step('tap to start');
  await page.touchscreen.tap(422, 195);
  await waitFor('the cover to go', async () => (await page.getAttribute('#cover', 'class')) === 'hidden');
  assert.ok(log.some((l) => l.includes('WebGL 2')), 'the log names the WebGL 2 context');

  await tapObject(page, 'StartButton');
  await waitForLog('OnStartClick');
  await waitForLog('LevelManager Start');
  assertVaried(await pictureVariety(page, shot('menu')), 'the level select');

  await tapObject(page, 'Level 1');
  await waitForLog('OnLevelClick: 0');
  // Give the level a moment to build and the camera to settle before looking at it.
  await page.waitForTimeout(3000);
  assertVaried(await pictureVariety(page, shot('level')), 'the first level');

  // The preferences written so far reach IndexedDB, where the next visit reads them back.
  const stored = await waitFor('the preferences in IndexedDB', () => storedPrefs(page), 10000, 250);
  step(`IndexedDB holds prefs.txt: ${JSON.stringify(stored.split('\n')[0])}`);
  assert.match(stored, /^skyparcel-prefs /, 'the stored preferences start with their header');
  assertClean();
  if (process.env.SKYPARCEL_WEB_LOG) console.log('--- game log ---\n' + log.join('\n'));
  await phone.close();


  console.log('phone held upright (390x844):');
  {
    const upright = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    const uprightPage = await openGame(upright);
    assert.ok(await isShown(uprightPage, '#turn'), 'held upright, the page asks to turn the phone');
    await uprightPage.screenshot({ path: shot('portrait') });
    step('turned sideways');
    await uprightPage.setViewportSize({ width: 844, height: 390 });
    assert.ok(!(await isShown(uprightPage, '#turn')), 'held sideways, the prompt goes');
    await openFirstLevel(uprightPage);
    await pressPlay(uprightPage);
    // Turned upright in flight, the game waits under the prompt and flies on when turned back.
    const frames = () => uprightPage.evaluate(() => Module._skyparcel_frames());
    step('turned upright in flight');
    await uprightPage.setViewportSize({ width: 390, height: 844 });
    await uprightPage.waitForTimeout(300);
    const waiting = await frames();
    await uprightPage.waitForTimeout(700);
    assert.equal(await frames(), waiting, 'under the prompt the game waits');
    await uprightPage.screenshot({ path: shot('portrait-in-flight') });
    step('and sideways again');
    await uprightPage.setViewportSize({ width: 844, height: 390 });
    await waitFor('the game to go on', async () => (await frames()) > waiting + 5, 10000);
    assertClean();
    await upright.close();
  }

  console.log('phone with a notch: safe areas, full screen button, context loss, saves on leaving, offline:');
  {
    const notched = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
    const insets = { left: 47, right: 47, top: 0, bottom: 21 };
    const notchedPage = await openGame(notched, async (page) => {
      const emulation = await notched.newCDPSession(page);
      await emulation.send('Emulation.setSafeAreaInsetsOverride', {
        insets: { top: insets.top, left: insets.left, right: insets.right, bottom: insets.bottom },
      });
    });
    assert.ok(await isShown(notchedPage, '#fullscreen'), 'the full screen button shows');
    const button = await notchedPage.$eval('#fullscreen', (b) => b.getBoundingClientRect().toJSON());
    assert.ok(button.bottom <= 390 - insets.bottom && button.right <= 844 - insets.right,
      'the full screen button sits inside the safe area');
    await openFirstLevel(notchedPage);
    await pressPlay(notchedPage);
    await notchedPage.waitForTimeout(500);
    await notchedPage.screenshot({ path: shot('safe-area-hud') });
    // Widgets held to the screen's edges keep clear of the notch and the home bar.
    for (const name of ['PauseButton', 'Base']) {
      const centre = await waitFor(`"${name}" on screen`, () => uiObjectCentre(notchedPage, name));
      step(`"${name}" at (${centre.x.toFixed(0)}, ${centre.y.toFixed(0)})`);
      assert.ok(centre.x > insets.left + 10 && centre.x < 844 - insets.right - 10 && centre.y < 390 - insets.bottom - 10,
        `"${name}" lies inside the safe area`);
    }
    const stickBase = await uiObjectCentre(notchedPage, 'Base');
    const pauseButton = await uiObjectCentre(notchedPage, 'PauseButton');

    step('the full screen button pressed');
    await notchedPage.tap('#fullscreen');
    await waitFor('full screen', () => notchedPage.evaluate(() => !!document.fullscreenElement), 5000);
    await waitFor('in full screen the button to go', async () => !(await isShown(notchedPage, '#fullscreen')), 5000);
    await notchedPage.evaluate(() => document.exitFullscreen());
    await waitFor('the button back', () => isShown(notchedPage, '#fullscreen'), 5000);

    step('the GPU context lost');
    await notchedPage.evaluate(() => {
      window.skyparcelLoseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
      window.skyparcelLoseContext.loseContext();
    });
    await waitForLog('the WebGL context was lost');
    await notchedPage.waitForTimeout(300);
    await notchedPage.evaluate(() => window.skyparcelLoseContext.restoreContext());
    await waitForLog('the WebGL context was restored');
    await notchedPage.waitForTimeout(1000);
    assertVaried(await pictureVariety(notchedPage, shot('context-restored')), 'the level after the context came back');
    assert.deepEqual(await uiObjectCentre(notchedPage, 'Base'), stickBase, 'the HUD stays where it was');
    assert.deepEqual(await uiObjectCentre(notchedPage, 'PauseButton'), pauseButton, 'the HUD stays where it was');
    assertClean();

    // The rung of the quality ladder a device keeps for a while is where its next visit starts.
    await notchedPage.evaluate(() => Module._skyparcel_pin_render_rung(6));
    await notchedPage.waitForTimeout(6000);
    step('the picture kept on rung 6 for six seconds');

    // Starting a level marks the tutorial as seen, which nothing saves at once: only leaving does.
    step('reload at once');
    await notchedPage.reload();
    const kept = await waitFor('the preferences in IndexedDB', () => storedPrefs(notchedPage), 10000, 250);
    assert.match(kept, /TUTORIAL/, 'what was set in play survives an immediate reload');
    step('the next visit holds what play set');
    await waitFor('"tap to start" again', async () => (await notchedPage.textContent('#action')) === 'tap to start', 60000);
    const firstRung = await notchedPage.evaluate(() => Module._skyparcel_render_rung());
    assert.equal(firstRung, 6, 'the next visit starts on the rung the last one settled on');
    step('and starts on rung 6');

    step('network off, reload');
    await waitFor('the offline copy', () => notchedPage.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      return !!registration.active && !!(await caches.match('skyparcel.wasm'));
    }), 20000, 250);
    await notched.setOffline(true);
    log = [];
    await notchedPage.reload();
    await waitFor('"tap to start" offline', async () => (await notchedPage.textContent('#action')) === 'tap to start', 60000);
    await openFirstLevel(notchedPage);
    step('the game plays offline');
    assertClean();
    await notched.close();
  }

  console.log('phone: the touch stick, with lifts and a second finger on pause:');
  const stickPhone = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
  const stickPage = await openGame(stickPhone);
  const cdp = await stickPhone.newCDPSession(stickPage);
  await openFirstLevel(stickPage);
  await pressPlay(stickPage);
  await stickPage.waitForTimeout(500);
  await stickPage.screenshot({ path: shot('stick-at-rest') });
  const base = await waitFor('the stick drawn at rest', () => uiObjectCentre(stickPage, 'Base'));
  const reach = 60;
  const presses = [
    { at: { x: base.x, y: base.y }, way: +1, what: 'right' },
    { at: { x: base.x + 80, y: base.y - 60 }, way: -1, what: 'left' },
    { at: { x: base.x + 30, y: base.y - 20 }, way: +1, what: 'right' },
  ];
  let n = 0;
  for (const press of presses) {
    n += 1;
    const finger = { id: 1, ...press.at };
    step(`finger down at (${finger.x.toFixed(0)}, ${finger.y.toFixed(0)}), pushed ${press.what}`);
    await touches(cdp, 'touchStart', [finger]);
    for (let i = 1; i <= 4; i++) {
      await touches(cdp, 'touchMove', [{ ...finger, x: finger.x + (press.way * reach * i) / 4 }]);
    }
    await waitForBank(stickPage, press.way, press.what);
    await stickPage.screenshot({ path: shot(`stick-held-${n}`) });
    await touches(cdp, 'touchEnd', []);
    step('finger lifted');
    await waitForLevelWings(stickPage);
    await stickPage.screenshot({ path: shot(`stick-after-lift-${n}`) });
  }
  // Holding right, a second finger taps pause and then resume; the stick stays with its finger.
  const thumb = { id: 1, x: base.x, y: base.y };
  await touches(cdp, 'touchStart', [thumb]);
  await touches(cdp, 'touchMove', [{ ...thumb, x: thumb.x + reach }]);
  await waitForBank(stickPage, +1, 'right, held');
  const pause = await waitFor('the pause button', () => uiObjectCentre(stickPage, 'PauseButton'));
  const held = { ...thumb, x: thumb.x + reach };
  await touches(cdp, 'touchStart', [held, { id: 2, ...pause }]);
  await touches(cdp, 'touchEnd', [{ id: 2, ...pause }]);
  await waitFor('the pause panel', () => uiObjectCentre(stickPage, 'PausePanel'));
  step('a second finger paused the game');
  await stickPage.screenshot({ path: shot('stick-paused') });
  const resume = await uiObjectCentre(stickPage, 'Resume');
  await touches(cdp, 'touchStart', [held, { id: 3, ...resume }]);
  await touches(cdp, 'touchEnd', [{ id: 3, ...resume }]);
  await waitFor('the pause panel to go', async () => !(await uiObjectCentre(stickPage, 'PausePanel')));
  step('and resumed it');
  await touches(cdp, 'touchMove', [{ ...held, x: held.x + 5 }]);
  await waitForBank(stickPage, +1, 'right, still held after the pause');
  await touches(cdp, 'touchEnd', []);
  await waitForLevelWings(stickPage);
  assertClean();
  await stickPhone.close();

  {
    // The first flight is a lesson of rings: on a phone it speaks of the stick and shows the
    // BRAKE button. (That the whole level can be flown on the stick, rings and parcels, is shown
    // by the screen pilot's native flights through the game's touch input.)
    console.log('phone: level 1 teaches the touch stick:');
    const pilotPhone = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
    const pilotPage = await openGame(pilotPhone);
    await openFirstLevel(pilotPage);
    await pressPlay(pilotPage);
    const lesson = await waitFor('the lesson band', async () => {
      const words = await uiText(pilotPage, 'LessonBand');
      return words ? words : null;
    });
    step(`the lesson says: "${lesson.replace(/\n/g, ' ')}"`);
    if (!lesson.includes('Slide the stick up')) throw new Error(`the first lesson does not speak of the stick: "${lesson}"`);
    await waitFor('the BRAKE button in flight', () => uiObjectCentre(pilotPage, 'BrakeButton'));
    await waitFor('the marker on the first ring', () => uiObjectCentre(pilotPage, 'TargetMarker'));
    await pilotPage.waitForTimeout(1000);
    await pilotPage.screenshot({ path: shot('touch-level-1-lesson') });
    assertClean();
    await pilotPhone.close();
  }

  {
  console.log('phone: the controls panel, tilt chosen and flown both ways:');
    const tiltPhone = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
    let sensors = null;
    let screenAngle = 0;
    // Device motion is emulated from before the page loads, as a phone has it from the start.
    const page2 = await openGame(tiltPhone, async (page) => {
      sensors = await tiltPhone.newCDPSession(page);
      for (const type of ['accelerometer', 'linear-acceleration', 'gyroscope']) {
        await sensors.send('Emulation.setSensorOverrideEnabled', { enabled: true, type });
        await sensors.send('Emulation.setSensorOverrideReadings', { type, reading: { xyz: { x: 0, y: 0, z: 0 } } });
      }
    });
    screenAngle = await page2.evaluate(() => (screen.orientation ? screen.orientation.angle : 0));
    step(`the page is turned ${screenAngle} degrees from the phone's own upright`);
    const hold2 = (degrees) =>
      sensors.send('Emulation.setSensorOverrideReadings', { type: 'accelerometer', reading: { xyz: heldRolledBy(degrees, screenAngle) } });
    await hold2(0);
    await openFirstLevel(page2);
    await tapUntil(page2, 'ControlsButton', () => uiObjectCentre(page2, 'ControlsSettings'), 'the controls panel to open');
    await page2.waitForTimeout(300);
    await page2.screenshot({ path: shot('settings-phone') });
    await tapObject(page2, 'TiltControls');
    await page2.waitForTimeout(300);
    await page2.screenshot({ path: shot('settings-phone-tilt') });
    await tapObject(page2, 'Close');
    await waitFor('the controls panel to close', async () => !(await uiObjectCentre(page2, 'ControlsSettings')));
    assert.ok(await uiObjectCentre(page2, 'TiltHint'), 'tilt steering shows its hint');
    // The prompt shows for three seconds from half a second after PLAY; the page watches for it
    // every frame, so a slow tap on PLAY cannot make the test look too late.
    await page2.evaluate(() => {
      window.skyparcelSawCalibration = false;
      const look = () => {
        if (Module.ccall('skyparcel_ui_object_centre', 'number', ['string'], ['CalibrationPopup'])) {
          window.skyparcelSawCalibration = true;
        } else {
          requestAnimationFrame(look);
        }
      };
      requestAnimationFrame(look);
    });
    await pressPlay(page2);
    await waitFor('the calibration prompt', () => page2.evaluate(() => window.skyparcelSawCalibration), 5000);
    step('the calibration prompt shows while it measures');
    if (await uiObjectCentre(page2, 'CalibrationPopup')) await page2.screenshot({ path: shot('tilt-calibrating') });
    await waitFor('the calibration to finish', async () => !(await uiObjectCentre(page2, 'CalibrationPopup')), 8000);
    for (const [degrees, way, what] of [[20, +1, 'right'], [-20, -1, 'left']]) {
      step(`phone rolled ${degrees} degrees`);
      await hold2(degrees);
      await waitForBank(page2, way, `${what} by tilt`);
      await page2.screenshot({ path: shot(`tilt-${what}`) });
      await hold2(0);
      await waitForLevelWings(page2);
    }
    // The brake under the right thumb: on while the finger holds it, off when it lifts.
    const brake = await waitFor('the brake button', () => uiObjectCentre(page2, 'BrakeButton'));
    assert.ok(brake.x > 844 / 2, 'the brake sits on the right');
    const uncovered = await page2.evaluate(({ x, y }) =>
      [[0, 0], [30, 30], [-30, 30], [30, -30]].every(([dx, dy]) => document.elementFromPoint(x + dx, y + dy).id === 'canvas'), brake);
    assert.ok(uncovered, 'no part of the page (the full-screen button) lies over the brake');
    const airBrakes = () => page2.evaluate(() => Module.ccall('skyparcel_aeroplane_air_brakes', 'number', [], []));
    assert.equal(await airBrakes(), 0);
    const thumb = { x: brake.x, y: brake.y, id: 7 };
    await touches(sensors, 'touchStart', [thumb]);
    await waitFor('the brakes to come on', async () => (await airBrakes()) === 1, 5000);
    await page2.screenshot({ path: shot('touch-brake-held') });
    step('the brake held by a finger brakes');
    await page2.waitForTimeout(500);
    assert.equal(await airBrakes(), 1, 'the brakes stay on while the finger stays');
    await touches(sensors, 'touchEnd', []);
    await waitFor('the brakes to let go', async () => (await airBrakes()) === 0, 5000);
    step('and lifting the finger lets them go');
    assertClean();
    await tiltPhone.close();
  }

  console.log('desktop browser (mouse, 1280x720):');
  const desktop = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const desktopPage = await openGame(desktop);
  step('click to start');
  await desktopPage.mouse.click(640, 360);
  await waitFor('the cover to go', async () => (await desktopPage.getAttribute('#cover', 'class')) === 'hidden');
  await clickObject(desktopPage, 'StartButton');
  await waitForLog('OnStartClick');
  await waitForLog('LevelManager Start');
  assertVaried(await pictureVariety(desktopPage, shot('desktop-menu')), 'the level select');
  await clickObject(desktopPage, 'Level 1');
  await waitForLog('OnLevelClick: 0');
  await waitFor('the controls panel to open', async () => {
    const centre = await uiObjectCentre(desktopPage, 'ControlsButton');
    if (centre) await desktopPage.mouse.click(centre.x, centre.y);
    await desktopPage.waitForTimeout(300);
    return uiObjectCentre(desktopPage, 'ControlsSettings');
  }, 20000, 200);
  assert.ok(await uiObjectCentre(desktopPage, 'ClassicControls'), 'the desktop panel offers the keyboard schemes');
  assert.equal(await uiObjectCentre(desktopPage, 'TiltControls'), null, 'and no tilt');
  assert.equal(await uiObjectCentre(desktopPage, 'BrakeButton'), null, 'nor a touch brake');
  await desktopPage.screenshot({ path: shot('settings-desktop') });
  // Mouse steering chosen: in flight the canvas takes the pointer lock at the next press, and
  // the pause hands the pointer back.
  await clickObject(desktopPage, 'MouseControls');
  await clickObject(desktopPage, 'Close');
  await waitFor('the level to start', async () => {
    const centre = await uiObjectCentre(desktopPage, 'PlayButton');
    if (centre) await desktopPage.mouse.click(centre.x, centre.y);
    await desktopPage.waitForTimeout(300);
    return !(await uiObjectCentre(desktopPage, 'MainMenu'));
  }, 20000, 200);
  const locked = () => desktopPage.evaluate(() => document.pointerLockElement === document.getElementById('canvas'));
  await waitFor('the pointer lock', async () => {
    if (await locked()) return true;
    await desktopPage.mouse.click(640, 500);
    await desktopPage.waitForTimeout(200);
    return locked();
  }, 10000, 200);
  step('mouse steering holds the pointer in flight');
  await desktopPage.keyboard.press('Escape');
  await waitFor('the pause to hand the pointer back', async () => !(await locked()) && !!(await uiObjectCentre(desktopPage, 'PausePanel')), 5000);
  step('Escape pauses and lets the pointer go');
  await desktopPage.screenshot({ path: shot('desktop-paused') });
  assertClean();
  await desktop.close();
  // Without lasting storage the game still starts, plays with saving off and says so on its
  // main menu: IndexedDB missing, an open that never answers, a full quota (which also shows
  // that the notice goes and the progress is stored once there is room again).
  console.log('browser storage missing, silent or full (desktop, 1280x720):');
  const noticeOnMenu = (page) => waitFor('the save notice on the main menu', () => uiText(page, 'SaveNotice'), 20000, 200);
  const startGame = async (page) => {
    step('click to start');
    await page.mouse.click(640, 360);
    await waitFor('the cover to go', async () => (await page.getAttribute('#cover', 'class')) === 'hidden');
  };
  const playsALevel = async (page) => {
    await clickObject(page, 'StartButton');
    await waitForLog('LevelManager Start');
    await clickObject(page, 'Level 1');
    await waitForLog('OnLevelClick: 0');
    await tapUntil(page, 'PlayButton', async () => !(await uiObjectCentre(page, 'MainMenu')), 'the level to start', true);
  };
  const storageCases = [
    {
      what: 'IndexedDB removed',
      prepare: (page) => page.addInitScript(() => {
        delete window.indexedDB;
        if (window.indexedDB) Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
      }),
      says: 'Progress is not being saved: this browser keeps no saved data for the game',
    },
    {
      what: 'an open that never answers',
      prepare: (page) => page.addInitScript(() => {
        IDBFactory.prototype.open = function () { return {}; };
      }),
      says: "Progress is not being saved: the browser's storage did not answer",
    },
  ];
  for (const c of storageCases) {
    step(c.what);
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const storagePage = await openGame(context, c.prepare);
    await startGame(storagePage);
    assert.equal(await noticeOnMenu(storagePage), c.says);
    await storagePage.screenshot({ path: shot(`save-notice-${storageCases.indexOf(c)}`) });
    await playsALevel(storagePage);
    assert.deepEqual(pageErrors, [], 'the page throws nothing');
    await context.close();
  }

  step('a full quota');
  {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const origin = new URL(server.url).origin;
    let cdp = null;
    const fullPage = await openGame(context, async (page) => {
      cdp = await context.newCDPSession(page);
      await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
    });
    await startGame(fullPage);
    await playsALevel(fullPage);  // the level's start writes the tutorial flag: its sync fails
    await waitForLog('QuotaExceededError', 20000);
    await waitFor('the pause panel', async () => {
      await fullPage.keyboard.press('Escape');
      await fullPage.waitForTimeout(400);
      return uiObjectCentre(fullPage, 'PausePanel');
    }, 10000, 100);
    await clickObject(fullPage, 'Menu');
    assert.equal(await noticeOnMenu(fullPage), "Progress is not being saved: the browser's storage is full");
    await fullPage.screenshot({ path: shot('save-notice-full') });
    step('room again');
    await cdp.send('Storage.overrideQuotaForOrigin', { origin });
    await waitFor('the notice to go', async () => !(await uiText(fullPage, 'SaveNotice')), 15000, 250);
    const stored = await waitFor('the preferences in IndexedDB', () => storedPrefs(fullPage), 10000, 250);
    assert.match(stored, /TUTORIAL=1/, 'the progress kept while the storage was full is stored');
    assert.deepEqual(pageErrors, [], 'the page throws nothing');
    await context.close();
  }

  // The settings screen on a phone held sideways: every page by touch, the stick moved to the
  // right (it flies from there), and a hidden tab pausing the flight until the player resumes.
  console.log('settings on a phone (844x390):');
  const settingsPhone = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
  const settingsPage = await openGame(settingsPhone);
  step('tap to start');
  await settingsPage.touchscreen.tap(422, 195);
  await waitFor('the cover to go', async () => (await settingsPage.getAttribute('#cover', 'class')) === 'hidden');
  await tapObject(settingsPage, 'SettingsButton');
  await waitFor('the settings screen', () => uiObjectCentre(settingsPage, 'SoundTab'));
  for (const page of ['Sound', 'Controls', 'Keys', 'Graphics', 'Access']) {
    await tapObject(settingsPage, `${page}Tab`);
    await settingsPage.waitForTimeout(300);
    await settingsPage.screenshot({ path: shot(`settings-phone-${page.toLowerCase()}`) });
  }
  await tapObject(settingsPage, 'ControlsTab');
  await tapObject(settingsPage, 'StickRight');
  await waitFor('the stick side in IndexedDB', async () => /StickSide/.test((await storedPrefs(settingsPage)) || ''), 10000, 250);
  await tapObject(settingsPage, 'Close');
  await tapObject(settingsPage, 'StartButton');
  await waitForLog('LevelManager Start');
  await tapObject(settingsPage, 'Level 1');
  await waitForLog('OnLevelClick: 0');
  await pressPlay(settingsPage);
  const stickBase = await waitFor('the touch stick', () => uiObjectCentre(settingsPage, 'Base'));
  assert.ok(stickBase.x > 844 * 0.6, `the stick sits on the right (x ${stickBase.x.toFixed(0)})`);
  await settingsPage.waitForTimeout(2000);
  step('the tab is hidden and shown again');
  const setHidden = (hidden) => settingsPage.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await settingsPage.waitForTimeout(300);
  await setHidden(false);
  await waitFor('the pause card', () => uiObjectCentre(settingsPage, 'PausePanel'), 5000);
  await settingsPage.waitForTimeout(1500);
  assert.ok(await uiObjectCentre(settingsPage, 'Resume'), 'it stays paused until the player resumes');
  await settingsPage.screenshot({ path: shot('settings-phone-paused-after-hidden') });
  assertClean();
  await settingsPhone.close();
  // A replay file picked on the cover plays in the real scene with its bar of controls, to its
  // end; a file that is no replay is refused with a sentence naming it.
  const watcher = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const watchPage = await openGame(watcher);
  const dialogs = [];
  watchPage.on('dialog', (dialog) => {
    dialogs.push(dialog.message());
    dialog.dismiss();
  });
  await watchPage.setInputFiles('#open-replay input', path.resolve(here, '../../fuzz/seeds/replay/keys-and-mouse.skyreplay'));
  await waitFor('the replay bar', () => uiObjectCentre(watchPage, 'ReplayLeave'), 30000);
  step('a picked replay file plays');
  await waitFor('the recording to fly to its end', async () => (await uiText(watchPage, 'ReplayState')) === 'ENDED', 90000, 500);
  step('the watched run flies to its end');
  await watchPage.screenshot({ path: shot('replay-watched') });
  await clickObject(watchPage, 'ReplayLeave');
  await waitFor('the bar to go', async () => !(await uiObjectCentre(watchPage, 'ReplayLeave')), 10000);
  await watchPage.setInputFiles('#open-replay input', {
    name: 'not-a-run.skyreplay', mimeType: 'application/octet-stream', buffer: Buffer.from('{"score": 99999}'),
  });
  await waitFor('the refusal', () => dialogs.length > 0, 10000);
  assert.match(dialogs[0], /not-a-run\.skyreplay.*not a replay of this game/, 'the refusal names the file and says why');
  step('a file that is no replay is refused: ' + dialogs[0]);
  assertClean();
  await watcher.close();


  // finish blocks
  await finishNotch();
  for (const device of finishDevices) await finishWalk(device);
  console.log('passed');
} catch (error) {
  failed = true;
  console.error(error.message || error);
  console.error('--- game log ---\n' + log.join('\n'));
} finally {
  await browser.close();
  await server.close();
}
process.exit(failed ? 1 : 0);
