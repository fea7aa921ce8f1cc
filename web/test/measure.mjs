// Figures of the browser build for docs/web.md, measured in the system's Chromium:
// what a first visit downloads (compressed, as web/tools/serve.py sends it), how long until the
// page can be tapped and until the game's first picture, how busy the page's main thread is on
// a screen at rest, on the animated opening and during a level, and how long a frame takes.
//
//   node measure.mjs --site DIR [--seconds N]
import fs from 'node:fs';
import path from 'node:path';

import { here, launch, newProfile, parseArgs, serve, tapGame } from './browser.mjs';

const args = parseArgs(process.argv.slice(2));
const site = path.resolve(args.site || path.join(here, '../../build-web/site'));
const seconds = Number(args.seconds || 10);

async function mainThreadShare(page, cdp, ms) {
  const metric = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  const frames0 = await page.evaluate(() => [window.zubrix.frames, window.zubrix.frameMsTotal]);
  const t0 = await metric();
  await page.waitForTimeout(ms);
  const t1 = await metric();
  const frames1 = await page.evaluate(() => [window.zubrix.frames, window.zubrix.frameMsTotal]);
  const frames = frames1[0] - frames0[0];
  return {
    busy: (t1 - t0) / (ms / 1000),
    framesPerSecond: frames / (ms / 1000),
    frameMs: frames > 0 ? (frames1[1] - frames0[1]) / frames : 0,
  };
}

async function main() {
  const { server, url } = await serve(site);
  const profile = newProfile();
  const { context, page } = await launch(profile);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Performance.enable');
  let downloaded = 0;
  cdp.on('Network.loadingFinished', (e) => { downloaded += e.encodedDataLength; });

  const out = {};
  const navStart = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.zubrix && window.zubrix.state === 'ready', null,
    { timeout: 120000 });
  out.readyMs = Date.now() - navStart;
  await page.click('#start-button');
  await page.waitForFunction(() => window.zubrix.firstFrameMs !== null);
  out.tapToFirstFrameMs = await page.evaluate(() => window.zubrix.firstFrameMs - window.zubrix.startedAtMs);
  // Everything the first visit fetched, the service worker's copy included.
  await page.waitForTimeout(3000);
  out.firstVisitBytes = downloaded;

  const tap = (x, y) => tapGame(page, [x, y]);
  out.opening = await mainThreadShare(page, cdp, seconds * 1000);
  // A screen at rest: the kana keyboard (no animation).
  await tap(120, 260);
  await page.waitForTimeout(500);
  await tap(467, 327);
  await page.waitForTimeout(1500);
  out.atRest = await mainThreadShare(page, cdp, seconds * 1000);
  // A level: register, choose the player and level 1, start, steer and fire by touch.
  for (const [x, y] of [[36, 163], [180, 333], [108, 61]]) {
    await tap(x, y);
    await page.waitForTimeout(200);
  }
  await tap(368, 423);
  await page.waitForTimeout(1500);
  await tap(110, 70);
  await page.waitForTimeout(1500);
  await tap(108, 64);
  await page.waitForTimeout(2500);
  await tap(596, 223);
  await page.waitForTimeout(3000);
  // Steering and firing as a player would, without asking the program for its state (which
  // would cost the main thread time of its own).
  const playing = mainThreadShare(page, cdp, seconds * 1000);
  const deadline = Date.now() + seconds * 1000;
  for (let n = 0; Date.now() < deadline; ++n) {
    await tap(n % 2 ? 596 : 4 + 35 * ((n * 7) % 15) + 26, n % 2 ? 372 : 250);
    await page.waitForTimeout(500);
  }
  out.playing = await playing;
  out.frameMsMax = await page.evaluate(() => window.zubrix.frameMsMax);
  console.log(JSON.stringify(out, null, 2));
  await context.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
