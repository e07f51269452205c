// Plays the start of the game in Chromium as a phone would: tap to start, the menu draws, START
// and the first level are tapped through the real touch path, and the game's log confirms each
// step. Screenshots go to /tmp/web-*.png.
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.SKYPARCEL_WEB_DIR || path.resolve(here, '../../build/web');
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';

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

async function openGame(context) {
  log = [];
  pageErrors = [];
  const page = await context.newPage();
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
  await page.screenshot({ path: '/tmp/web-cover.png' });

  step('tap to start');
  await page.touchscreen.tap(422, 195);
  await waitFor('the cover to go', async () => (await page.getAttribute('#cover', 'class')) === 'hidden');
  assert.ok(log.some((l) => l.includes('WebGL 2')), 'the log names the WebGL 2 context');

  await tapObject(page, 'StartButton');
  await waitForLog('OnStartClick');
  await waitForLog('LevelManager Start');
  assertVaried(await pictureVariety(page, '/tmp/web-menu.png'), 'the level select');

  await tapObject(page, 'Level 1');
  await waitForLog('OnLevelClick: 0');
  // Give the level a moment to build and the camera to settle before looking at it.
  await page.waitForTimeout(3000);
  assertVaried(await pictureVariety(page, '/tmp/web-level.png'), 'the first level');

  // The preferences written so far reach IndexedDB, where the next visit reads them back.
  const stored = await waitFor('the preferences in IndexedDB', () => page.evaluate(() => new Promise((resolve) => {
    const folder = '/home/web_user/.local/share/skyparcel';
    const open = indexedDB.open(folder);
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(folder + '/prefs.txt');
      get.onerror = () => resolve(null);
      get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
    };
  })), 10000, 250);
  step(`IndexedDB holds prefs.txt: ${JSON.stringify(stored.split('\n')[0])}`);
  assert.match(stored, /^skyparcel-prefs /, 'the stored preferences start with their header');
  assertClean();
  if (process.env.SKYPARCEL_WEB_LOG) console.log('--- game log ---\n' + log.join('\n'));
  await phone.close();

  console.log('desktop browser (mouse, 1280x720):');
  const desktop = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const desktopPage = await openGame(desktop);
  step('click to start');
  await desktopPage.mouse.click(640, 360);
  await waitFor('the cover to go', async () => (await desktopPage.getAttribute('#cover', 'class')) === 'hidden');
  await clickObject(desktopPage, 'StartButton');
  await waitForLog('OnStartClick');
  await waitForLog('LevelManager Start');
  assertVaried(await pictureVariety(desktopPage, '/tmp/web-desktop-menu.png'), 'the level select');
  assertClean();
  await desktop.close();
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
