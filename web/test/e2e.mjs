// End-to-end test of the browser build in the system's Chromium, by touch: tap to start, choose
// a grade, register a name on the kana keyboard, play level 1 to its end, reload the page and
// find the player and the score again; then the teacher page's report, backup and restore.
// Every step leaves a picture in the artifacts folder.
//
//   node e2e.mjs --site DIR --artifacts DIR
//
// The page is served on 127.0.0.1 by web/tools/serve.py. With ?trace the program writes the
// same transcript and state dumps the desktop's end-to-end test follows.
import fs from 'node:fs';
import path from 'node:path';

import { here, launch, newProfile, parseArgs, serve, tapGame } from './browser.mjs';

const args = parseArgs(process.argv.slice(2));
const site = path.resolve(args.site || path.join(here, '../../build-web/site'));
const artifacts = path.resolve(args.artifacts || path.join(here, '../../build-web/e2e-artifacts'));
// The desktop's picture of the same screen, which the browser must draw alike (web/test/run.sh).
const desktopKana = args['desktop-kana-keyboard'];

const NAME = 'たろう';

// The texts of a state value: the program quotes every text it dumps ("a" or "a","b",...),
// with backslash escapes inside.
function texts(value) {
  const out = [];
  const re = /"((?:[^"\\]|\\.)*)"/g;
  for (let m; (m = re.exec(value || '')) !== null;) {
    out.push(m[1].replace(/\\(x[0-9A-F]{2}|.)/g, (_, e) => ({ n: '\n', r: '\r', t: '\t' })[e] ??
      (e.length === 3 ? String.fromCharCode(parseInt(e.slice(1), 16)) : e)));
  }
  return out;
}
const text = (value) => texts(value)[0] ?? '';

// Places in the game's 640 x 480 picture.
const AT = {
  grade1: [120, 260],         // the lamp under the opening's first grade
  register: [467, 327],       // "なまえのとうろく"
  continueGame: [211, 327],   // "ゲームのつづき"
  quit: [537, 419],           // the opening's "おわる"
  finishName: [368, 423],     // the kana keyboard's "おわる"
  firstPlayer: [110, 70],     // the player select's first name
  level1: [108, 64],          // the stage select's first level
  start: [596, 223],          // the play screen's "スタ－ト"
  fire: [596, 372],           // the touch fire button over the control buttons
};
// A key of the kana keyboard (row 0-9 left block, 10-19 right; column 0-4), on the display:
// the window's client area starts at (3, 22).
function kanaKey(row, column) {
  const left = row < 10 ? 15 : 245;
  return [3 + left + 36 * column + 18, 22 + 25 + 34 * (row % 10) + 14];
}
const NAME_KEYS = [kanaKey(3, 0), kanaKey(8, 4), kanaKey(0, 2)];  // た ろ う
// The field starts at (4, 92); the ship of column c stands centred at 35 c + 26 in it.
const fieldColumn = (c) => [4 + 35 * c + 26, 250];

class Failure extends Error {}

// How many of the 640 x 480 pixels of the game's canvas differ from the PNG picture `png`.
// Both are kept in the artifacts.
async function pixelsDifferingFrom(page, png, name) {
  fs.copyFileSync(png, path.join(artifacts, `${name}-desktop.png`));
  const { differ, shown } = await page.evaluate(async (b64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = 640;
    c.height = 480;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const want = ctx.getImageData(0, 0, 640, 480).data;
    const game = document.getElementById('canvas');
    const have = game.getContext('2d').getImageData(0, 0, 640, 480).data;
    let n = 0;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2]) n += 1;
    }
    return { differ: n, shown: game.toDataURL('image/png') };
  }, fs.readFileSync(png).toString('base64'));
  fs.writeFileSync(path.join(artifacts, `${name}-browser.png`),
    Buffer.from(shown.slice(shown.indexOf(',') + 1), 'base64'));
  return differ;
}
function check(condition, message) {
  if (!condition) throw new Failure(message);
}

class Game {
  constructor(page) {
    this.page = page;
    this.stepNo = 0;
  }

  async shot(name) {
    this.stepNo += 1;
    const file = path.join(artifacts, `${String(this.stepNo).padStart(2, '0')}-${name}.png`);
    await this.page.screenshot({ path: file });
  }

  async step(name, fn) {
    console.log(`step ${name}`);
    try {
      await fn();
    } finally {
      await this.shot(name);  // also where a step fails, to show why
    }
  }

  trace() {
    return this.page.evaluate(() => window.zubrix.trace());
  }

  async waitLine(predicate, timeoutMs = 30000) {
    const deadline = Date.now() + timeoutMs;
    while (Date.now() < deadline) {
      if ((await this.trace()).split('\n').some(predicate)) return;
      await this.page.waitForTimeout(100);
    }
    throw new Failure('no such line in the transcript');
  }

  // A state dump as key -> value.
  async state() {
    const before = (await this.trace()).split('\n').filter((l) => l === 'state').length;
    await this.page.evaluate(() => window.zubrix.requestState());
    const deadline = Date.now() + 10000;
    while (Date.now() < deadline) {
      const lines = (await this.trace()).split('\n');
      const starts = lines.reduce((a, l, i) => (l === 'state' ? [...a, i] : a), []);
      if (starts.length > before) {
        const begin = starts[starts.length - 1];
        const end = lines.indexOf('end', begin);
        if (end > 0) {
          return Object.fromEntries(lines.slice(begin + 1, end).map((l) => {
            const eq = l.indexOf('=');
            return [l.slice(0, eq), l.slice(eq + 1)];
          }));
        }
      }
      await this.page.waitForTimeout(50);
    }
    throw new Failure('no state dump');
  }

  async waitActive(name, timeoutMs = 20000) {
    const deadline = Date.now() + timeoutMs;
    let st;
    while (Date.now() < deadline) {
      st = await this.state();
      if (st.active === name) return st;
      await this.page.waitForTimeout(200);
    }
    throw new Failure(`expected ${name} active, found ${st && st.active}`);
  }

  tap(at) {
    return tapGame(this.page, at);
  }

  async tapElement(selector) {
    const box = await this.page.locator(selector).boundingBox();
    await this.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  }

  async startPage() {
    await this.page.waitForFunction(() => window.zubrix && ['ready', 'failed'].includes(window.zubrix.state),
      null, { timeout: 120000 });
    check(await this.page.evaluate(() => window.zubrix.state) === 'ready', 'the page did not load');
    await this.shot('tap-to-start');
    await this.tapElement('#start-button');
    await this.waitLine((l) => l.startsWith('window Opening activated'));
    await this.waitLine((l) => l === 'first frame');
    if (!await this.page.evaluate(() => window.zubrix.touchControls)) {
      await this.tapElement('#touch-button');
    }
    check(await this.page.evaluate(() => window.zubrix.touchControls), 'touch controls are off');
  }
}

// Plays the level by touch; at the first question it shoots the live kanji nearest the asked one
// first (a miss, which the teacher's report shows as a confused pair).
async function playLevelByTouch(game) {
  let st = await game.waitActive('PlayRoom');
  check(st.state === 'idle', `play screen in state ${st.state}`);
  const level = st.CurrentLevel;
  await game.tap(AT.start);
  const messages = [];
  let playingShot = false;
  let missToMake = true;
  const deadline = Date.now() + 240000;
  while (Date.now() < deadline) {
    st = await game.state();
    if ((st.active || '').startsWith('MsgBox')) {
      // The champion, level-up and review messages: keep a picture, tap OK.
      messages.push(text(st['msgbox.title']));
      await game.shot('message');
      await game.tap(st['msgbox.button0'].split(',').map(Number));
      await game.page.waitForTimeout(300);
      continue;
    }
    if (st.state === 'playing') {
      const asked = Number(st.Asked);
      let target = asked + Number(st.FleetStep);
      if (missToMake) {
        const alive = [...st.ShotDown].map((d, i) => (d === '0' && i !== asked ? i : -1))
          .filter((i) => i >= 0);
        const wrong = alive.reduce((a, b) => (Math.abs(b - asked) < Math.abs(a - asked) ? b : a));
        target = wrong + Number(st.FleetStep);
      }
      const ship = Number(st.ShipColumn);
      if (ship !== target) {
        await game.tap(fieldColumn(target));
        await game.page.waitForTimeout(45 * Math.abs(target - ship) + 60);
      } else {
        if (!playingShot) {
          playingShot = true;
          await game.shot('playing-by-touch');
        }
        await game.tap(AT.fire);
        missToMake = false;
        await game.page.waitForTimeout(150);
      }
    } else if (st.state === 'idle' && st.CurrentLevel !== level) {
      return { state: st, messages };
    } else {
      await game.page.waitForTimeout(200);
    }
  }
  throw new Failure(`level ${level} did not end`);
}

// The teacher page, opened beside the game's ended tab: it waits for the game's lock and takes it
// when asked, makes the report of grade 1 (grid, the pupil, the confused pair, the review sheet)
// and its CSV, saves a backup, refuses a damaged one, restores the backup, and the game finds
// the player and the score as they were.
async function teacherJourney(context, url, game, listen, score) {
  const gamePage = game.page;
  const page = await context.newPage();
  listen(page);
  const shot = async (name) => {
    game.stepNo += 1;
    await page.screenshot({ path: path.join(artifacts, `${String(game.stepNo).padStart(2, '0')}-${name}.png`), fullPage: true });
  };
  const step = async (name, fn) => {
    console.log(`step ${name}`);
    try {
      await fn();
    } finally {
      await shot(name);
    }
  };
  const state = () => page.evaluate(() => window.zubrixTeacher.state);
  const result = (id) => page.locator(`#${id}`).innerText();
  const downloadBy = async (selector) => {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
    const file = path.join(artifacts, download.suggestedFilename());
    await download.saveAs(file);
    return file;
  };

  await step('teacher-opened', async () => {
    await page.goto(`${url}teacher.html`);
    await page.waitForFunction(() => window.zubrixTeacher && window.zubrixTeacher.state === 'elsewhere');
    await shot('teacher-waits-for-the-game');
    await page.click('#open-here');
    await page.waitForFunction(() => ['ready', 'failed'].includes(window.zubrixTeacher.state), null,
      { timeout: 60000 });
    check(await state() === 'ready', `the teacher page is ${await state()}`);
    await gamePage.waitForFunction(() => window.zubrix.state === 'elsewhere', null, { timeout: 10000 });
  });

  await step('teacher-report', async () => {
    await page.selectOption('#grade', '1');
    await page.click('#make-report');
    await page.waitForFunction(() => {
      const d = document.getElementById('report-frame').contentDocument;
      return d && d.readyState === 'complete' && d.querySelector('table.grid');
    });
    const report = await page.evaluate(() => document.getElementById('report-frame').contentDocument.documentElement.outerHTML);
    fs.writeFileSync(path.join(artifacts, 'report-grade1.html'), report);
    check(report.includes(`<h2>${NAME} さんの ふくしゅう</h2>`), 'no section for the pupil');
    check(/<table class="grid">[^]*たろう[^]*<td class="first">/.test(report), 'no grid row with a first-try hit');
    check(/<td class="miss">/.test(report), 'no miss in the grid');
    check(/<li class="pair">/.test(report), 'no confused pair');
    check(/<div class="sheet">[^]*<div class="box trace">/.test(report), 'no review sheet');
    check((await result('report-result')).includes('1人'), await result('report-result'));
  });

  await step('teacher-csv', async () => {
    const csv = fs.readFileSync(await downloadBy('#save-csv'), 'utf8');
    const rows = csv.split('\r\n').filter((l) => l.startsWith(`1,${NAME},`));
    check(rows.some((l) => l.includes(',まちがえた,')), `no missed kanji of ${NAME} in the CSV`);
  });

  let backup = '';
  await step('teacher-backup', async () => {
    backup = await downloadBy('#save-backup');
    check(fs.statSync(backup).size > 1000, 'the backup file is nearly empty');
    check((await result('backup-result')).includes('記録ファイル 1こ'), await result('backup-result'));
  });

  await step('teacher-damaged-backup-refused', async () => {
    const bytes = fs.readFileSync(backup);
    bytes[Math.floor(bytes.length / 2)] ^= 0x55;
    const damaged = path.join(artifacts, 'damaged.zbxbak');
    fs.writeFileSync(damaged, bytes);
    page.once('dialog', (d) => d.accept());
    const saves = await page.evaluate(() => window.zubrixTeacher.saves);
    await page.setInputFiles('#restore-file', damaged);
    await page.click('#restore-button');
    await page.waitForFunction(() => !document.getElementById('restore-result').hidden);
    check((await result('restore-result')).includes('何も 変わっていません'), await result('restore-result'));
    check(await page.evaluate(() => window.zubrixTeacher.saves) === saves, 'the refused restore wrote');
  });

  await step('teacher-restored', async () => {
    page.once('dialog', (d) => d.accept());
    await page.setInputFiles('#restore-file', backup);
    await page.click('#restore-button');
    await page.waitForFunction(() => !document.getElementById('restore-result').classList.contains('bad') &&
      document.getElementById('restore-result').innerText.startsWith('もどしました'), null, { timeout: 20000 });
    check(await page.locator('#save-replaced').isVisible(), 'no way to save what the restore replaced');
  });

  await game.step('game-after-restore', async () => {
    await page.close();
    await gamePage.reload();
    await game.startPage();
    const st = await game.state();
    check(texts(st.PlayerNames)[0] === NAME, `after the restore, players ${st.PlayerNames}`);
    const kept = Number((st['PlayerScores.0'] || '').split(',')[0]);
    check(kept === score, `score ${kept} after the restore, not ${score}`);
  });
}

async function main() {
  fs.rmSync(artifacts, { recursive: true, force: true });
  fs.mkdirSync(artifacts, { recursive: true });
  const { server, url } = await serve(site);
  const profile = newProfile();
  let { context, page } = await launch(profile);
  const log = [];
  const listen = (p) => {
    p.on('console', (m) => log.push(`console: ${m.text()}`));
    p.on('pageerror', (e) => log.push(`page error: ${e.stack}`));
  };
  listen(page);
  const game = new Game(page);
  let failed = null;
  try {
    await page.goto(`${url}?trace`);
    await game.step('opening', () => game.startPage());

    await game.step('grade-1', async () => {
      await game.tap(AT.grade1);
      await game.page.waitForTimeout(500);
      const st = await game.state();
      check(st.CurrentGrade === '1', `grade ${st.CurrentGrade} chosen, not 1`);
    });

    await game.step('kana-keyboard', async () => {
      await game.tap(AT.register);
      await game.waitActive('NameInput');
      if (desktopKana) {
        const differ = await pixelsDifferingFrom(page, desktopKana, 'kana-keyboard');
        check(differ === 0, `${differ} pixels of the kana keyboard differ from the desktop's`);
      }
      for (const key of NAME_KEYS) {
        await game.tap(key);
        await game.page.waitForTimeout(200);
      }
      const st = await game.state();
      check(text(st['NameInput.name']) === NAME, `typed ${st['NameInput.name']}, not ${NAME}`);
    });

    await game.step('player-select', async () => {
      await game.tap(AT.finishName);
      const st = await game.waitActive('MainMenu');
      check(text(st['MainMenu.NameSw0']).endsWith(NAME), `first name ${st['MainMenu.NameSw0']}`);
    });

    await game.step('stage-select', async () => {
      await game.tap(AT.firstPlayer);
      await game.waitActive('SecMenu');
    });

    await game.step('play-screen', async () => {
      await game.tap(AT.level1);
      await game.waitActive('PlayRoom');
    });

    let score = 0;
    await game.step('level-1-cleared', async () => {
      const { state, messages } = await playLevelByTouch(game);
      check(state.CurrentLevel === '1', `next level ${state.CurrentLevel}, not 1`);
      check(messages.includes('レベルアップだ！'), `no level-up message; seen ${messages}`);
      score = Number((state['PlayerScores.0'] || '').split(',')[0]);
      check(score > 0, `no score for level 1: ${state['PlayerScores.0']}`);
      await page.evaluate(() => window.zubrix.whenSaved());
    });

    await game.step('reloaded', async () => {
      await page.reload();
      await game.startPage();
      const st = await game.state();
      check(st.CurrentGrade === '1', `after the reload grade ${st.CurrentGrade}, not 1`);
      check(texts(st.PlayerNames)[0] === NAME, `players ${st.PlayerNames}`);
      const kept = Number((st['PlayerScores.0'] || '').split(',')[0]);
      check(kept === score, `score ${kept} after the reload, not ${score}`);
      check(st.PlayerLevels.split(',')[0] === '1', `levels ${st.PlayerLevels}`);
    });

    await game.step('player-kept', async () => {
      await game.tap(AT.continueGame);
      const st = await game.waitActive('MainMenu');
      check(text(st['MainMenu.NameSw0']).endsWith(NAME), `first name ${st['MainMenu.NameSw0']}`);
    });

    await game.step('score-kept', async () => {
      await game.tap(AT.firstPlayer);
      const st = await game.waitActive('SecMenu');
      check(st['SecMenu.PlaySw'].startsWith('11'), `open levels ${st['SecMenu.PlaySw']}`);
    });

    await game.step('browser-restarted', async () => {
      // The browser closed and opened again on the same profile.
      await context.close();
      ({ context, page } = await launch(profile));
      listen(page);
      game.page = page;
      await page.goto(`${url}?trace`);
      await game.startPage();
      const st = await game.state();
      check(texts(st.PlayerNames)[0] === NAME, `after a restart, players ${st.PlayerNames}`);
      const kept = Number((st['PlayerScores.0'] || '').split(',')[0]);
      check(kept === score, `score ${kept} after a restart, not ${score}`);
    });

    await game.step('second-tab', async () => {
      // Another tab of the game waits for this one, and writes nothing meanwhile.
      const other = await context.newPage();
      try {
        await other.goto(url);
        await other.waitForFunction(() => window.zubrix && window.zubrix.state === 'elsewhere');
        check(await other.locator('#elsewhere').isVisible(), 'the second tab does not say why');
        game.stepNo += 1;
        await other.screenshot({ path: path.join(artifacts, `${String(game.stepNo).padStart(2, '0')}-second-tab-waits.png`) });
      } finally {
        await other.close();
      }
    });

    await game.step('offline', async () => {
      // The service worker's copy: the game starts without the network.
      await context.setOffline(true);
      try {
        await page.reload();
        await game.startPage();
        const st = await game.state();
        check(texts(st.PlayerNames)[0] === NAME, `offline, players ${st.PlayerNames}`);
      } finally {
        await context.setOffline(false);
      }
    });

    await game.step('quit', async () => {
      await game.tap(AT.quit);
      await page.waitForFunction(() => window.zubrix.state === 'ended', null, { timeout: 20000 });
    });

    await teacherJourney(context, url, game, listen, score);
  } catch (e) {
    failed = e;
  } finally {
    fs.writeFileSync(path.join(artifacts, 'trace.txt'), await game.trace().catch(() => ''));
    fs.writeFileSync(path.join(artifacts, 'console.txt'), log.join('\n') + '\n');
    await context.close().catch(() => {});
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (failed) {
    console.error(`FAILED: ${failed.message}`);
    console.error(`pictures and transcript: ${artifacts}`);
    process.exit(1);
  }
  console.log(`passed; pictures in ${artifacts}`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
