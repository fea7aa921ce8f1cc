// The teacher page: the class report and the backup of what this browser keeps of the game, made
// by the teacher program (zubrix-teacher.js, the same code as the desktop's zbx-report and
// zbx-backup) on the stored program folder. It takes the game's lock first, so the store is never
// written by two tabs; only a restore writes, and the folder goes back to IndexedDB in one
// transaction after the restore succeeded whole.
'use strict';

(() => {
  const SAVE = '/zubrix';  // the program folder, as the game page mounts it
  const LOCK = 'zubrix-game';
  const VERSION = '@VERSION@';  // filled in by web/tools/make-site.py
  const versioned = (file) => `${file}?v=${VERSION}`;
  const PARTS = ['loading', 'elsewhere', 'lost', 'failed', 'tools'];

  const el = (id) => document.getElementById(id);
  // What the tests see of the page.
  const teacher = { state: 'loading', saves: 0 };
  window.zubrixTeacher = teacher;

  let Module = null;
  let lockLost = false;
  let replaced = null;  // what the last restore replaced, as a backup file in the store
  let reportUrl = null;

  function showOnly(id) {
    PARTS.forEach((p) => { el(p).hidden = p !== id; });
  }
  function fail(text) {
    teacher.state = 'failed';
    el('failed-text').textContent = String(text);
    showOnly('failed');
  }
  // A result line; `detail` (the program's own words) is shown as text under it.
  function say(id, good, text, detail) {
    const p = el(id);
    p.textContent = text;
    if (detail) {
      const d = document.createElement('div');
      d.className = 'detail';
      d.textContent = detail;
      p.appendChild(d);
    }
    p.classList.toggle('bad', !good);
    p.hidden = false;
  }

  function stamp() {
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-${two(d.getHours())}${two(d.getMinutes())}`;
  }
  function download(bytes, name, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // Calls the teacher program; its answer is one line of JSON ({ok, error, ...}).
  function call(name, types, args) {
    return JSON.parse(Module.ccall(name, 'string', types, args));
  }
  // Takes a file the program wrote in its scratch folder.
  function take(path) {
    const bytes = Module.FS.readFile(path);
    Module.FS.unlink(path);
    return bytes;
  }
  // Writes the program folder back to IndexedDB (one transaction for every change).
  function persist() {
    return new Promise((resolve, reject) => {
      Module.FS.syncfs(false, (err) => {
        teacher.saves += 1;
        if (err) reject(err); else resolve();
      });
    });
  }

  // ---------------------------------------------------------------------------------------------
  // The report.

  const grade = () => Number(el('grade').value);
  function makeReport() {
    const g = grade();
    const r = call('zbx_teacher_report', ['number', 'number', 'string'], [g, 0, '/tmp/report.html']);
    if (!r.ok) {
      say('report-result', false, 'レポートを 作れませんでした。', r.error);
      return;
    }
    const html = take('/tmp/report.html');
    if (reportUrl) URL.revokeObjectURL(reportUrl);
    reportUrl = URL.createObjectURL(new Blob([html], { type: 'text/html;charset=utf-8' }));
    const frame = el('report-frame');
    frame.src = reportUrl;
    frame.hidden = false;
    frame.dataset.grade = String(g);
    say('report-result', true, r.pupils === 0
      ? `${g}年生には まだ 名前が ありません。`
      : `${g}年生 ${r.pupils}人の レポートです。`);
    ['print-report', 'save-report', 'save-csv'].forEach((id) => { el(id).disabled = false; });
    teacher.report = { grade: g, pupils: r.pupils };
  }
  el('make-report').addEventListener('click', makeReport);
  el('grade').addEventListener('change', () => {
    ['print-report', 'save-report', 'save-csv'].forEach((id) => { el(id).disabled = true; });
    el('report-frame').hidden = true;
    el('report-result').hidden = true;
  });
  el('print-report').addEventListener('click', () => el('report-frame').contentWindow.print());
  el('save-report').addEventListener('click', () => {
    fetch(reportUrl).then((r) => r.blob()).then((b) => {
      download(b, `report-grade${el('report-frame').dataset.grade}.html`, 'text/html');
    });
  });
  el('save-csv').addEventListener('click', () => {
    const g = Number(el('report-frame').dataset.grade);
    const r = call('zbx_teacher_report', ['number', 'number', 'string'], [g, 1, '/tmp/report.csv']);
    if (!r.ok) {
      say('report-result', false, 'CSV を 作れませんでした。', r.error);
      return;
    }
    download(take('/tmp/report.csv'), `report-grade${g}.csv`, 'text/csv');
  });

  // ---------------------------------------------------------------------------------------------
  // Backup and restore.

  el('save-backup').addEventListener('click', () => {
    const r = call('zbx_teacher_save', ['string'], ['/tmp/backup.zbxbak']);
    if (!r.ok) {
      say('backup-result', false, 'バックアップを 作れませんでした。', r.error);
      return;
    }
    const name = `zubrix-${stamp()}.zbxbak`;
    download(take('/tmp/backup.zbxbak'), name, 'application/octet-stream');
    say('backup-result', true,
      `${name} を 保存しました（記録ファイル ${r.records}こ、問題 ${r.sets}学年分）。`);
  });

  el('restore-file').addEventListener('change', () => {
    el('restore-button').disabled = el('restore-file').files.length === 0;
  });
  el('restore-button').addEventListener('click', async () => {
    const file = el('restore-file').files[0];
    if (!file || lockLost) return;
    if (!window.confirm(`${file.name} の 記録に もどします。今の 記録は ファイルに して 残します。`)) return;
    el('restore-button').disabled = true;
    try {
      Module.FS.writeFile('/tmp/restore.zbxbak', new Uint8Array(await file.arrayBuffer()));
      const r = call('zbx_teacher_restore', ['string'], ['/tmp/restore.zbxbak']);
      Module.FS.unlink('/tmp/restore.zbxbak');
      if (!r.ok) {
        say('restore-result', false, 'もどせませんでした。記録は 何も 変わっていません。', r.error);
        return;
      }
      if (lockLost) return;
      try {
        await persist();
      } catch (e) {
        say('restore-result', false, 'ブラウザに 書きこめませんでした。記録は 何も 変わっていません。', String(e));
        return;
      }
      replaced = r.replaced || null;
      el('save-replaced').hidden = !replaced;
      say('restore-result', true,
        `もどしました（記録ファイル ${r.records}こ、問題 ${r.sets}学年分）。ゲームを 始めると、もどした 記録で 遊べます。`);
    } finally {
      el('restore-button').disabled = el('restore-file').files.length === 0;
    }
  });
  el('save-replaced').addEventListener('click', () => {
    if (replaced) {
      download(Module.FS.readFile(replaced), replaced.slice(replaced.lastIndexOf('/') + 1),
        'application/octet-stream');
    }
  });

  // ---------------------------------------------------------------------------------------------
  // Start-up: the game's lock, then the program and the stored folder.

  function load() {
    teacher.state = 'loading';
    showOnly('loading');
    const script = document.createElement('script');
    script.src = versioned('zubrix-teacher.js');
    script.onerror = () => fail('zubrix-teacher.js');
    script.onload = () => {
      createZubrixTeacher({
        locateFile: (file) => versioned(file),
        print: (t) => console.log(t),
        printErr: (t) => console.warn(t),
        onAbort: (what) => fail(what),
        preRun: [(m) => {
          m.FS.mkdir(SAVE);
          m.FS.mount(m.FS.filesystems.IDBFS, {}, SAVE);
          m.addRunDependency('zubrix-store');
          m.FS.syncfs(true, (err) => {
            if (err) console.warn('zubrix: stored files unreadable: ' + err);
            m.removeRunDependency('zubrix-store');
          });
        }],
      }).then((m) => {
        Module = m;
        if (lockLost) return;
        teacher.state = 'ready';
        showOnly('tools');
      }, (e) => fail(e));
    };
    document.head.appendChild(script);
  }

  function takeLock(steal) {
    if (!navigator.locks) return Promise.resolve(true);  // older browsers: no guard
    return new Promise((resolve) => {
      navigator.locks.request(LOCK, steal ? { steal: true } : { ifAvailable: true }, (lock) => {
        resolve(!!lock);
        return lock ? new Promise(() => {}) : undefined;  // held for the life of the page
      }).catch(() => {
        // The game started in another tab: write nothing more.
        lockLost = true;
        teacher.state = 'lost';
        showOnly('lost');
      });
    });
  }

  takeLock(false).then((mine) => {
    if (mine) {
      load();
      return;
    }
    teacher.state = 'elsewhere';
    showOnly('elsewhere');
    el('open-here').onclick = () => takeLock(true).then(load);
  });
})();
