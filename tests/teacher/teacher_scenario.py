#!/usr/bin/env python3
"""The teacher's side, end to end, on the installed program run headless.

  teacher_scenario.py --source SRC --build BUILD --artifacts DIR

Installs the build into a temporary program folder (fresh settings, temporary XDG folders),
registers two pupils of grade 2 and plays level 1 for each with zbx-run, reading the state to
aim: at the first question たろう shoots the kanji beside the asked one twice, later one empty
column; はなこ shoots one empty column. Then:

- answer log: every shot is in the settings database's answer_log table, as it was made;
- zbx-report: the HTML has the class grid, たろう's confused pair and review sheet;
  --csv gives the grid as CSV; Chromium (when installed) prints the page to PDF and PNG;
- zbx-backup: save, restore into an empty folder (same players, scores, champions, record
  files, log), and a damaged backup changes nothing;
- a teacher's list: one with mistakes is refused naming its lines, a valid one installs and
  plays, and `zbx-setup 2` brings the standard set back with every score as it was.

Pictures and the report are left in DIR.
"""

import argparse
import filecmp
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

SKIP_CODE = 77
# Grade 2, level 1: the kanji in fleet order.
LEVEL1 = ["父", "母", "兄", "弟", "姉", "妹", "家", "親", "友", "自"]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Runner:
    """zbx-run over pipes: one command at a time, its transcript lines back."""

    def __init__(self, program, appdir, config, log):
        self.log = log
        self.proc = subprocess.Popen(
            [program, "--appdir", appdir, "--config", config], stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, encoding="utf-8",
            bufsize=1)

    def cmd(self, line):
        self.log.write("> " + line + "\n")
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        lines = []
        while True:
            out = self.proc.stdout.readline()
            if out == "":
                raise Failure(f"zbx-run ended during {line!r}: {lines}")
            out = out.rstrip("\n")
            self.log.write(out + "\n")
            if out == "ok":
                return lines
            if out.startswith("error"):
                raise Failure(f"{line!r}: {out}")
            lines.append(out)

    def state(self):
        st = {}
        for line in self.cmd("state"):
            key, sep, value = line.partition("=")
            if sep:
                st[key] = value
        return st

    def quit(self):
        self.proc.stdin.write("quit\n")
        self.proc.stdin.close()
        self.proc.wait(timeout=60)


class Scenario:
    def __init__(self, args, tmp):
        self.args = args
        self.tmp = tmp
        self.appdir = os.path.join(tmp, "app")
        self.config = os.path.join(tmp, "config", "zubrix")
        self.artifacts = args.artifacts
        self.shots = []  # (player, asked, shot, hit) in the order they were made
        self.log = open(os.path.join(self.artifacts, "transcript.txt"), "w", encoding="utf-8")

    # ------------------------------------------------------------------ tools

    def tool(self, name, *args, expect=0):
        r = subprocess.run([os.path.join(self.appdir, name), *args], capture_output=True,
                           text=True, encoding="utf-8")
        self.log.write(f"$ {name} {' '.join(args)}\n{r.stdout}{r.stderr}exit {r.returncode}\n")
        check(r.returncode == expect,
              f"{name} {' '.join(args)} exited {r.returncode}:\n{r.stdout}{r.stderr}")
        return r

    def db(self, config=None):
        return sqlite3.connect(os.path.join(config or self.config, "settings.db"))

    def setting(self, section, key, config=None):
        with self.db(config) as con:
            row = con.execute("SELECT value FROM settings WHERE application = 'ZBRX32'"
                              " AND section = ? AND key = ? COLLATE NOCASE",
                              (section, key)).fetchone()
        return row[0] if row else None

    def settings_rows(self, config):
        with self.db(config) as con:
            return sorted(con.execute("SELECT application, section, key, value FROM settings"))

    def log_rows(self, config=None):
        with self.db(config) as con:
            return con.execute("SELECT grade, player, level, asked, shot, attempt, result"
                               " FROM answer_log ORDER BY id").fetchall()

    # ------------------------------------------------------------------ set-up

    def install(self):
        home = os.path.join(self.tmp, "home")
        os.makedirs(home)
        os.environ.update(HOME=home, XDG_CONFIG_HOME=os.path.join(self.tmp, "config"),
                          XDG_DATA_HOME=os.path.join(self.tmp, "data"))
        r = subprocess.run(["bash", os.path.join(self.args.source, "scripts", "install-app.sh"),
                            self.args.build, self.appdir], capture_output=True, text=True)
        check(r.returncode == 0, "install-app.sh failed:\n" + r.stderr)
        for program in ("zbx-run", "zbx-report", "zbx-backup", "zbx-setup", "zbx-settings"):
            check(os.path.exists(os.path.join(self.appdir, program)), f"{program} not installed")
        # Two pupils of grade 2; grade 2 is the one in use.
        for section, key, value in (("SYSTEM", "LastUse", "2"), ("K2QXV", "RecPlayerNum", "2"),
                                    ("K2QXV", "Player0", "たろう"),
                                    ("K2QXV", "Player1", "はなこ")):
            self.tool("zbx-settings", "--config", self.config, "set", section, key, value)

    # ------------------------------------------------------------------ play

    def play_level_one(self, player_slot, plan, kanji=LEVEL1, grade=2):
        """Plays the first level for the player of `player_slot`. `plan` maps a question's number
        (0: the first asked) to what is shot before the right kanji: "beside" (the live kanji
        nearest the asked one in the fleet) or None (an empty column)."""
        run = Runner(os.path.join(self.appdir, "zbx-run"), self.appdir, self.config, self.log)
        try:
            run.cmd("wait 600")
            # "ゲームのつづき" has the focus; the player select's buttons go down by slot.
            run.cmd("key Enter")
            check(run.state().get("active") == "MainMenu", "the player select did not open")
            for _ in range(player_slot):
                run.cmd("key Tab")
            run.cmd("key Enter")
            st = run.state()
            check(st.get("active") == "SecMenu", f"stage select not shown: {st.get('active')}")
            run.cmd("key Enter")  # level 1
            st = run.state()
            check(st.get("active") == "PlayRoom", f"play screen not shown: {st.get('active')}")
            run.cmd("key Enter")  # "スタ－ト" is selected
            player = st.get("PlayerName") or ["たろう", "はなこ"][player_slot]
            pending = {k: list(v) for k, v in plan.items()}
            question = 0
            for _ in range(400):
                st = run.state()
                if st.get("state") == "idle" and st.get("CurrentLevel") != "0":
                    break
                if st.get("active") != "PlayRoom":
                    run.cmd("key Enter")  # the champion, level-up and review messages
                    continue
                if st.get("state") != "playing":
                    run.cmd("wait 200")
                    continue
                t = int(st["Asked"])
                asked = kanji[t]
                step = int(st["FleetStep"])
                if pending.get(question):
                    how = pending[question].pop(0)
                    if how == "beside":
                        alive = [i for i, down in enumerate(st["ShotDown"]) if down == "0" and i != t]
                        wrong = min(alive, key=lambda i: abs(i - t))
                        column, shot = wrong + step, kanji[wrong]
                    else:  # an empty column: left of the fleet, or right of it
                        column, shot = (0 if step > 0 else 14), ""
                    self.aim_and_fire(run, int(st["ShipColumn"]), column)
                    self.shots.append((player, asked, shot, "miss"))
                    continue
                self.aim_and_fire(run, int(st["ShipColumn"]), t + step)
                self.shots.append((player, asked, asked, "hit"))
                question += 1
            else:
                raise Failure("level 1 did not end")
            run.cmd(f"shot {os.path.join(self.artifacts, f'play-{player_slot}.png')}")
            # "⇒ メニュ－" back to the player select, then out.
            st = run.state()
            selected = int(st.get("SelectedButton", "0"))
            for _ in range((3 - selected) % 5):
                run.cmd("key Tab")
            run.cmd("key Enter")
        finally:
            run.quit()

    @staticmethod
    def aim_and_fire(run, ship, column):
        # Between commands the virtual clock stands still: the fleet waits for the aim.
        key = "Right" if column > ship else "Left"
        for _ in range(abs(column - ship)):
            run.cmd(f"key {key}")
        run.cmd("key Shift")

    # ------------------------------------------------------------------ steps

    def answer_log(self):
        self.play_level_one(0, {0: ["beside", "beside"], 6: [None]})
        self.play_level_one(1, {4: [None]})
        rows = self.log_rows()
        got = [(p, a, s, r) for (g, p, lvl, a, s, att, r) in rows]
        check(got == self.shots, f"the log holds {got}, not the shots made {self.shots}")
        check(all(g == 2 and lvl == 0 for (g, p, lvl, a, s, att, r) in rows), "grade or level")
        # たろう's first question: asked one kanji, shot another twice.
        (_, self.asked, self.confused, _) = self.shots[0]
        check(self.confused not in ("", self.asked), f"the first miss: {self.shots[0]}")
        attempts = [att for (g, p, lvl, a, s, att, r) in rows if p == "たろう" and a == self.asked]
        check(attempts == [1, 2, 3], f"attempts at {self.asked}: {attempts}")
        self.before_list = {k: self.setting("K2QXV", k)
                            for k in ("Level0", "Level1", "HiScore0", "Champ0")}
        check(self.before_list["Level0"] == "1", "たろう cleared level 1")

    def report(self):
        html = os.path.join(self.artifacts, "report-grade2.html")
        self.tool("zbx-report", "2", "--appdir", self.appdir, "--config", self.config,
                  "--out", html)
        text = open(html, encoding="utf-8").read()
        a, b = self.asked, self.confused
        for needle in ('<tr><th class="name">たろう</th>',
                       '<tr><th class="name">はなこ</th>',
                       '<td class="miss">×2</td>',
                       f"「<span class=\"k\">{a}</span>」のところで「<span class=\"k\">{b}</span>」"
                       "をうった　2回",
                       "<h2>たろう さんの ふくしゅう</h2>",
                       f'<div class="big">{a}</div>',
                       '<div class="box"></div>'):
            check(needle in text, f"the report lacks {needle}")
        sheet = text[text.index(f'<div class="big">{a}</div>'):]
        check(re.search(r"よみ：[^<\s]+", sheet[:2000]), f"no reading of {a} on the review sheet")
        csv = os.path.join(self.artifacts, "report-grade2.csv")
        self.tool("zbx-report", "2", "--appdir", self.appdir, "--config", self.config,
                  "--csv", csv)
        check(f"2,たろう,1,{a},まちがえた,1,0,2,{b}×2" in open(csv, encoding="utf-8-sig").read(),
              f"the CSV lacks たろう's {a}")
        self.render(html)

    def render(self, html):
        chromium = shutil.which("chromium") or shutil.which("chromium-browser")
        if not chromium:
            print("  (no chromium: the report is not printed to PDF)")
            return
        pdf = os.path.join(self.artifacts, "report-grade2.pdf")
        flags = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + os.path.join(self.tmp, "chromium")]
        subprocess.run([chromium, *flags, "--no-pdf-header-footer", "--print-to-pdf=" + pdf,
                        "file://" + html], capture_output=True, timeout=180)
        check(os.path.exists(pdf) and os.path.getsize(pdf) > 10000, "Chromium made no PDF")
        pages = open(pdf, "rb").read().count(b"/Type /Page\n") or \
            open(pdf, "rb").read().count(b"/Type/Page")
        print(f"  report printed: {pdf}")
        if shutil.which("pdftoppm"):
            subprocess.run(["pdftoppm", "-r", "60", "-png", pdf,
                            os.path.join(self.artifacts, "report-page")], check=True)
        subprocess.run([chromium, *flags, "--window-size=800,1400", "--hide-scrollbars",
                        "--screenshot=" + os.path.join(self.artifacts, "report-screen.png"),
                        "file://" + html], capture_output=True, timeout=180)

    def backup(self):
        backup = os.path.join(self.tmp, "class.zbxbak")
        self.tool("zbx-backup", "save", backup, "--appdir", self.appdir, "--config", self.config)
        empty_app = os.path.join(self.tmp, "restored", "app")
        empty_config = os.path.join(self.tmp, "restored", "config")
        self.tool("zbx-backup", "restore", backup, "--appdir", empty_app, "--config",
                  empty_config)
        strip = lambda rows: [r for r in rows if r[2].lower() != "exepath"]
        check(strip(self.settings_rows(empty_config)) == strip(self.settings_rows(self.config)),
              "the restored settings differ")
        check(self.log_rows(empty_config) == self.log_rows(), "the restored log differs")
        for name in ("たろう.DK2", "はなこ.DK2", "K2Q.DAT", "K2PIC.DAT"):
            check(filecmp.cmp(os.path.join(self.appdir, "K2QXV", name),
                              os.path.join(empty_app, "K2QXV", name), shallow=False),
                  f"K2QXV/{name} differs after the restore")

        # A damaged backup changes nothing.
        damaged = os.path.join(self.tmp, "damaged.zbxbak")
        data = bytearray(open(backup, "rb").read())
        data[len(data) // 2] ^= 0x40
        open(damaged, "wb").write(bytes(data))
        before = self.snapshot(empty_app, empty_config)
        r = self.tool("zbx-backup", "restore", damaged, "--appdir", empty_app, "--config",
                      empty_config, expect=1)
        check("damaged" in r.stderr, f"the refusal does not say the file is damaged: {r.stderr}")
        check(self.snapshot(empty_app, empty_config) == before, "a damaged backup changed files")

    def snapshot(self, appdir, config):
        """The class as it stands: the files of the program folder, and the settings store's
        contents (its file's bytes change when a program merely opens and closes it)."""
        files = {}
        for root, _, names in os.walk(appdir):
            for name in names:
                path = os.path.join(root, name)
                files[path] = open(path, "rb").read()
        db = os.path.join(config, "settings.db")
        if os.path.exists(db):
            files["settings"] = self.settings_rows(config)
            files["log"] = self.log_rows(config)
        return files

    def teacher_list(self):
        lists = os.path.join(self.args.source, "tools", "setup", "testdata")
        before = self.snapshot(self.appdir + "/K2QXV", self.config)
        r = self.tool("zbx-setup", "2", "--questions", os.path.join(lists, "week13-errors.tsv"),
                      "--appdir", self.appdir, "--config", self.config, expect=1)
        for fault in ("week13-errors.tsv: line 4 (兄)", "week13-errors.tsv: line 6 (取)",
                      "week13-errors.tsv: line 8 (妹)", "nothing was installed"):
            check(fault in r.stderr, f"the refusal lacks {fault!r}:\n{r.stderr}")
        check(self.snapshot(self.appdir + "/K2QXV", self.config) == before,
              "a refused list changed files")

        self.tool("zbx-setup", "2", "--questions", os.path.join(lists, "week12.tsv"),
                  "--appdir", self.appdir, "--config", self.config)
        check(self.setting("K2QXV", "LevelNum") == "4", "the list is not played as five levels")
        # The list plays: the first level of the list is the same ten kanji.
        self.shots = []
        self.play_level_one(0, {1: ["beside"]})
        check(self.setting("K2QXV", "Level0") == "1", "the list's level 1 was not cleared")

        self.tool("zbx-setup", "2", "--appdir", self.appdir, "--config", self.config)
        check(self.setting("K2QXV", "LevelNum") == "15", "the standard set is not back")
        after = {k: self.setting("K2QXV", k) for k in self.before_list}
        check(after == self.before_list, f"scores changed: {self.before_list} -> {after}")
        for name in ("たろう.DK2", "はなこ.DK2"):
            path = os.path.join(self.appdir, "K2QXV", name)
            check(before.get(path) == open(path, "rb").read(), f"{name} changed")

    def run(self):
        for name, step in (("install", self.install), ("answer log", self.answer_log),
                           ("report", self.report), ("backup", self.backup),
                           ("teacher's list", self.teacher_list)):
            print(f"step {name}")
            step()
            print("  ok")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    args = parser.parse_args()
    args.source, args.build = os.path.abspath(args.source), os.path.abspath(args.build)
    args.artifacts = os.path.abspath(args.artifacts)
    if not os.path.exists(os.path.join(args.build, "tools", "run", "zbx-run")):
        print("zbx-run is not built in this tree")
        return SKIP_CODE
    os.makedirs(args.artifacts, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="zbx-teacher-")
    try:
        Scenario(args, tmp).run()
    except Failure as e:
        print(f"FAILED: {e}")
        return 1
    finally:
        if args.keep:
            print(f"kept {tmp}")
        else:
            shutil.rmtree(tmp, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
