// What the browser test and the figures share: their arguments, the page's server on
// 127.0.0.1, and Debian's Chromium, headless, with a profile of their own.
import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const here = path.dirname(fileURLToPath(import.meta.url));

// --name value pairs.
export function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i].startsWith('--')) args[argv[i].slice(2)] = argv[++i];
  }
  return args;
}

// Serves `site` (web/tools/serve.py); resolves to the server and its address.
export function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(here, '../tools/serve.py'), site],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.once('data', (d) => resolve({ server, url: d.toString().trim() }));
    server.once('error', reject);
    server.once('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
}

// A fresh browser profile: what the game stores lives there across reloads and restarts.
export function newProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'zubrix-browser-'));
}

// A touch-capable browser window of 1024 x 768 (a school tablet's) on `profile`.
export async function launch(profile) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Without the background services the machine's closed network would refuse their calls.
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: 1024, height: 768 },
    hasTouch: true,
    acceptDownloads: true,
  });
  const page = context.pages()[0] || await context.newPage();
  return { context, page };
}

// A finger's tap at (x, y) of the game's 640 x 480 picture, wherever the page shows it.
export async function tapGame(page, [x, y]) {
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + (x + 0.5) * box.width / 640,
    box.y + (y + 0.5) * box.height / 480);
}
