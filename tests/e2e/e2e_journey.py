#!/usr/bin/env python3
"""End-to-end test of the installed game in a real X display with real input.

  e2e_journey.py --source SRC --build BUILD --artifacts DIR [--journey opening|full|window|grade]

Installs the build into a temporary program folder (all built grades, a fresh settings store),
starts zbrx32 in a private Xvfb with SDL's real video backend and the dummy audio driver,
drives it with xdotool and follows it through its trace file. Every step leaves a screenshot
DIR/NN-step.png and the trace is kept as DIR/trace.txt.

"opening": start, opening screen, grade choice with the keyboard, exit through the "おわる"
command with the display restored. "full" goes on through registration, player select, level 1
to its end, back through the menus and out. "grade" plays every level of the chosen grade to
the closing animation (several minutes; not run by CTest). "window" runs in a window on a
1920 x 1080 screen: scale 2, Alt+Enter to full screen and back, resizes that change the scale,
a click at the new size, the picture's pixels the same throughout. A step whose screen is still a
stand-in ends the run as skipped (exit code 77) naming the screen.
"""

import argparse
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_process import GameProcess, is_stand_in  # noqa: E402
from xdisplay import Skip, XDisplay  # noqa: E402

SKIP_CODE = 77
TITLE = "ズブリクス"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Journey:
    def __init__(self, args, tmp):
        self.args = args
        self.tmp = tmp
        self.appdir = os.path.join(tmp, "app")
        self.home = os.path.join(tmp, "home")
        self.config = os.path.join(tmp, "config")
        self.data = os.path.join(tmp, "data")
        self.step_no = 0
        self.display = None
        self.game = None
        self.window = None
        self.chosen_grade = None
        self.game_env = {}

    # ------------------------------------------------------------------ set-up

    def install(self):
        program = os.path.join(self.args.build, "game", "zbrx32")
        if not os.path.exists(program):
            raise Skip("zbrx32 is not built in this tree yet")
        for d in (self.home, self.config, self.data):
            os.makedirs(d, exist_ok=True)
        os.environ.update(HOME=self.home, XDG_CONFIG_HOME=self.config, XDG_DATA_HOME=self.data)
        r = subprocess.run(["bash", os.path.join(self.args.source, "scripts", "install-app.sh"),
                            self.args.build, self.appdir], capture_output=True, text=True)
        check(r.returncode == 0, "install-app.sh failed:\n" + r.stderr)
        self.grades = [n for n in range(1, 7)
                       if os.path.exists(os.path.join(self.appdir, f"K{n}QXV", f"K{n}Q.DAT"))]
        check(self.grades, "no grade was set up")

    def settings(self):
        """Every (section, key, value) of the game's settings store."""
        rows = []
        for root, _, files in os.walk(self.config):
            for f in files:
                if f.endswith((".db", ".sqlite", ".sqlite3")):
                    con = sqlite3.connect(os.path.join(root, f))
                    rows += con.execute("SELECT section, key, value FROM settings"
                                        " WHERE application = 'ZBRX32'").fetchall()
                    con.close()
        return rows

    def setting(self, section, key):
        for s, k, v in self.settings():
            if s.lower() == section.lower() and k.lower() == key.lower():
                return v
        return None

    # ------------------------------------------------------------------ steps

    def shot(self, name):
        self.step_no += 1
        path = os.path.join(self.args.artifacts, f"{self.step_no:02d}-{name}.png")
        if self.display is not None and not self.display.screenshot(path):
            print(f"  (no screenshot for {name}: xwd is missing)")

    def step(self, name, fn):
        print(f"step {name}")
        try:
            fn()
        finally:
            self.shot(name)  # also where a step fails or stops, to show why
        print(f"  ok")

    def start(self):
        self.display = XDisplay(*getattr(self.args, "screen", (1024, 768)))
        self.initial_dimensions = self.display.dimensions()
        self.game = GameProcess(os.path.join(self.appdir, "zbrx32"), self.display, self.tmp,
                                self.game_env)
        self.window = self.display.find_window(self.game.proc.pid)
        check(self.window is not None, "the program shows no window")
        self.display.focus(self.window)

    def opening_shown(self):
        check(self.game.wait_line(lambda l: l.startswith("window Opening activated"),
                                  since=0) is not None, "the opening screen was not activated")
        check(self.game.wait_line(lambda l: l == "first frame", since=0) is not None,
              "nothing was presented")
        self.display.focus(self.window)
        time.sleep(0.5)  # a few title animation frames in the screenshot

    def choose_grade(self):
        # Focus starts on the main buttons; Tab twice reaches the grade row, whose marker is on
        # the grade last used; Right moves it to the next installed grade; Enter chooses it.
        last = int(self.setting("SYSTEM", "LastUse") or self.grades[0])
        at = self.grades.index(last) if last in self.grades else 0
        self.chosen_grade = self.grades[(at + 1) % len(self.grades)]
        self.display.key("Tab", "Tab", "Right", "Return")
        time.sleep(0.5)
        st = self.game.state() or {}
        # The game's own lines are in the dump once the program registers itself with the
        # platform; otherwise the settings store tells after the exit.
        if "CurrentGrade" in st:
            check(int(st["CurrentGrade"]) == self.chosen_grade,
                  f"grade {st['CurrentGrade']} chosen, not {self.chosen_grade}")

    def exit_with_owaru(self):
        # The command row: Tab twice from the grade row reaches it again (grade -> main ->
        # command); "おわる" is its third button.
        self.display.key("Tab", "Tab", "Right", "Right", "Return")
        rc = self.game.wait_exit()
        check(rc is not None, "the program did not end after おわる")
        check(rc == 0, f"the program ended with status {rc}")
        check(self.game.wait_line(lambda l: l == "exit", since=0) is not None,
              "no exit in the trace")
        check(self.display.dimensions() == self.initial_dimensions,
              "the display was not restored: " + self.display.dimensions())

    def settings_after_exit(self):
        last_use = self.setting("SYSTEM", "LastUse")
        check(last_use is not None, "LastUse not stored")
        check(int(last_use) == self.chosen_grade,
              f"LastUse {last_use} is not the chosen grade {self.chosen_grade}")

    # -------------------------------------------------- the rest of the journey

    def require_screen(self, name):
        st = self.game.state()
        check(st is not None, "no state dump")
        if st.get("active") != name:
            raise Failure(f"expected {name} active, found {st.get('active')}")
        if is_stand_in(st):
            raise Skip(f"the {name} screen is still a stand-in")
        return st

    # The name typed on the kana keyboard: (column, row) of each key as the cursor sees it —
    # columns 0-4 are the left block, 5-9 the right block. た, ろ, う.
    NAME = "たろう"
    NAME_KEYS = [(0, 3), (4, 8), (2, 0)]

    def wait_active(self, name, timeout=15.0):
        deadline = time.monotonic() + timeout
        st = None
        while time.monotonic() < deadline:
            st = self.game.state()
            if st is None:
                break
            if st.get("active") == name:
                return st
            time.sleep(0.3)
        raise Failure(f"expected {name} active, found {st and st.get('active')}")

    def click_game(self, x, y):
        """A click at (x, y) of the game's 640 x 480 picture, which the window shows at a whole
        scale, centred (full screen) or filling it (in a window)."""
        w, h = self.display.window_size(self.window)
        scale = max(1, min(w // 640, h // 480))
        ox, oy = (w - 640 * scale) // 2, (h - 480 * scale) // 2
        self.display.click_in_window(self.window, ox + x * scale + scale // 2,
                                     oy + y * scale + scale // 2)

    def move_kana_cursor(self, column, row):
        st = self.game.state() or {}
        c, r = (int(v) for v in st.get("NameInput.cursor", "0,0").split(","))
        dc, dr = (column - c) % 10, (row - r) % 10
        self.display.key(*(["Right"] * dc + ["Down"] * dr))
        st = self.game.state() or {}
        check(st.get("NameInput.cursor") == f"{column},{row}",
              f"kana cursor at {st.get('NameInput.cursor')}, not {column},{row}")

    def register_player(self):
        # From the opening (focus on the grade row after the grade choice): Tab to the main
        # row, whose marker is on "なまえのとうろく" while no player is registered; Enter.
        self.display.key("Tab", "Return")
        self.require_screen("NameInput")
        for column, row in self.NAME_KEYS:
            self.move_kana_cursor(column, row)
            self.display.key("Return")
        st = self.game.state() or {}
        check(st.get("NameInput.name") == self.NAME,
              f"typed {st.get('NameInput.name')!r}, not {self.NAME!r}")
        self.display.key("Escape")  # finishes the entry: the player is registered

    def choose_player(self):
        self.wait_active("MainMenu")
        self.require_screen("MainMenu")
        check(self.setting(f"K{self.chosen_grade}QXV", "Player0") == self.NAME,
              f"Player0 of grade {self.chosen_grade} is not {self.NAME}")
        self.display.key("Return")  # the first name button has the focus

    def choose_level(self):
        self.wait_active("SecMenu")
        self.require_screen("SecMenu")
        self.display.key("Return")  # level 1's button has the focus

    def play_level(self):
        self.messages_seen = []
        self.play_one_level(miss=True)

    def play_one_level(self, miss):
        """Starts the level the idle play screen shows and plays it to its end (with one shot
        beside the asked kanji when miss is set, so the level ends with a review list).
        Returns the state after it: idle at the next level, or the closing animation."""
        st = self.wait_active("PlayRoom")
        self.require_screen("PlayRoom")
        check(st.get("state") == "idle", f"play screen in state {st.get('state')}")
        level = st.get("CurrentLevel")
        # Tab moves the selection to "スタ－ト" (button 0); Enter presses it, charging begins.
        selected = int(st.get("SelectedButton", "0"))
        self.display.key(*(["Tab"] * ((0 - selected) % 5)), "Return")
        deadline = time.monotonic() + 240
        while time.monotonic() < deadline:
            st = self.game.state() or {}
            if self.game.proc.poll() is not None:
                raise Failure("the program ended during the level")
            if st.get("active", "").startswith("MsgBox") or st.get("active") not in (
                    "PlayRoom", None):
                # The champion, level-up and review messages: keep a picture, answer with Enter.
                self.messages_seen.append(st.get("window.caption", ""))
                self.shot("message")
                self.display.key("Return")
                continue
            if st.get("state") == "playing":
                target = int(st["Asked"]) + int(st["FleetStep"])
                ship = int(st["ShipColumn"])
                if miss:
                    miss = False
                    if ship == target:
                        self.display.key("Left" if ship > 0 else "Right", delay_ms=20)
                    self.display.key("shift", delay_ms=20)
                    continue
                if ship != target:
                    key = "Right" if target > ship else "Left"
                    self.display.key(*([key] * abs(target - ship)), delay_ms=20)
                    continue
                self.display.key("shift", delay_ms=20)
            elif st.get("state") == "closing" or (
                    st.get("state") == "idle" and st.get("CurrentLevel") != level):
                return st
            else:
                time.sleep(0.2)
        raise Failure(f"level {level} did not end")

    def play_whole_grade(self):
        self.messages_seen = []
        st = self.play_one_level(miss=True)
        while st.get("state") != "closing":
            self.shot(f"level-{st.get('CurrentLevel')}")
            st = self.play_one_level(miss=False)
        self.levels_cleared = int(st.get("CurrentLevel", "0"))

    def closing_animation(self):
        # The medal and the player's name; after 65 ticks "やったね！　オープニングにもどります"
        # comes into view as the default button.
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            st = self.game.state() or {}
            if int(st.get("EndingTick", "0")) >= 65:
                break
            time.sleep(0.5)
        else:
            raise Failure("the closing animation did not reach its button")
        self.shot("closing-animation")
        self.display.key("Return")
        st = self.wait_active("Opening")
        check("PlayRoom" not in st.get("windows", ""), "the play screen was not closed")

    def level_messages(self):
        for title in ("レベルアップだ！", "今の面のにが手なかん字"):
            check(title in self.messages_seen, f"no message {title!r}; seen {self.messages_seen}")
        st = self.game.state() or {}
        check(st.get("CurrentLevel") == "1", f"next level {st.get('CurrentLevel')}, not 1")

    def back_to_menu(self):
        # "⇒ メニュ－" is the play screen's fourth button (index 3); Tab moves the selection.
        st = self.game.state() or {}
        selected = int(st.get("SelectedButton", "0"))
        self.display.key(*(["Tab"] * ((3 - selected) % 5)), "Return")
        st = self.wait_active("MainMenu")
        check("PlayRoom" not in st.get("windows", ""), "the play screen was not closed")
        check(st.get("MainMenu.NameSw0", "").endswith(f'"{self.NAME}"'),
              f"first name button {st.get('MainMenu.NameSw0')!r}")

    def back_to_opening(self):
        # The player select's "もどる" (left 511, top 376, 93 x 45), clicked with the mouse.
        self.click_game(511 + 46, 376 + 22)
        st = self.wait_active("Opening")
        check("MainMenu" not in st.get("windows", ""), "the player select was not closed")

    def end_with_owaru(self, levels_open=1):
        # The opening's focus is still on the main row: Tab to the command row, whose third
        # button is "おわる".
        self.display.focus(self.window)
        self.display.key("Tab", "Right", "Right", "Return")
        rc = self.game.wait_exit()
        check(rc is not None, "the program did not end after おわる")
        check(rc == 0, f"the program ended with status {rc}")
        grade = self.chosen_grade
        record = os.path.join(self.appdir, f"K{grade}QXV", f"{self.NAME}.DK{grade}")
        check(os.path.exists(record), f"no record file {record}")
        with open(record, "rb") as f:
            first = f.read().split(b"\n")[0].strip()
        check(first.isdigit() and int(first) > 0, f"level 1's best in the record is {first!r}")
        check(self.setting(f"K{grade}QXV", "HiScore0") is not None, "no best score stored")
        check(self.setting(f"K{grade}QXV", "Level0") == str(levels_open),
              f"Level0 is {self.setting(f'K{grade}QXV', 'Level0')}, not {levels_open}")

    # ------------------------------------------------------ window and scale

    # Picture pixels of the opening that must come out the same in every placement: the grade
    # row and the panel (the title's saucer moves, so its rows are left out).
    STILL_ROWS = range(120, 480)

    def window_picture(self, expect_full_screen=None, expect_size=None, timeout=10.0):
        """Waits for the window to take the expected size, then reads the game's picture out of
        a screenshot: the window's largest whole scale, centred. Returns (scale, 480 rows of
        640 RGB pixels), having checked that every picture pixel is a block of one colour at
        that scale and that the window around the picture is black."""
        deadline = time.monotonic() + timeout
        while True:
            x, y, w, h = self.display.window_geometry(self.window)
            screen = tuple(int(v) for v in self.display.dimensions().split("x"))
            want = screen if expect_full_screen else expect_size
            if want is None or (w, h) == tuple(want):
                break
            check(time.monotonic() < deadline, f"the window stays {w}x{h}, not {want}")
            time.sleep(0.2)
        time.sleep(0.5)  # the picture after the size change
        shot = self.display.grab()
        check(shot is not None, "no screenshot (xwd is missing)")
        _, _, rows = shot
        scale = max(1, min(w // 640, h // 480))
        ox, oy = x + (w - 640 * scale) // 2, y + (h - 480 * scale) // 2
        black = bytes(3)
        picture = []
        for py in range(480):
            first = rows[oy + scale * py][3 * ox:3 * (ox + 640 * scale)]
            row = b"".join(first[3 * scale * px:3 * scale * px + 3] for px in range(640))
            blocks = b"".join(row[3 * px:3 * px + 3] * scale for px in range(640))
            for k in range(scale):
                check(rows[oy + scale * py + k][3 * ox:3 * (ox + 640 * scale)] == blocks,
                      f"picture row {py} is not whole {scale}x{scale} blocks")
            picture.append(row)
        for wy in range(y, y + h):
            r = rows[wy]
            inside = oy <= wy < oy + 480 * scale
            left, right = (ox, ox + 640 * scale) if inside else (x + w, x + w)
            check(r[3 * x:3 * left] == black * (left - x) and
                  r[3 * right:3 * (x + w)] == black * (x + w - right),
                  f"the border is not black on screen row {wy}")
        return scale, picture

    def same_picture(self, a, b, what):
        differ = sum(1 for py in self.STILL_ROWS for px in range(640)
                     if a[py][3 * px:3 * px + 3] != b[py][3 * px:3 * px + 3])
        check(differ == 0, f"{what}: {differ} pixels differ from the first picture")

    def run_window(self):
        # A 1920 x 1080 screen: the window opens at scale 2; Alt+Enter goes full screen and
        # back; resizing the window changes the scale; clicks land where the picture shows.
        self.step("windowed-scale-2", self.windowed_start)
        self.step("full-screen", lambda: self.toggle_full_screen(True))
        self.step("windowed-again", lambda: self.toggle_full_screen(False))
        self.step("resized-scale-1", lambda: self.resize_window(700, 530, 1))
        self.step("resized-scale-2", lambda: self.resize_window(1300, 1000, 2))
        self.step("clicked-grade", self.click_grade)
        self.step("exit-owaru", self.exit_with_owaru)

    def windowed_start(self):
        scale, self.first_picture = self.window_picture(expect_size=(1280, 960))
        check(scale == 2, f"the window opened at scale {scale}")
        check(len(set(self.first_picture[300])) > 3, "the picture is empty")

    def toggle_full_screen(self, on):
        self.display.key("alt+Return")
        scale, picture = self.window_picture(expect_full_screen=on,
                                             expect_size=None if on else (1280, 960))
        check(scale == 2, f"scale {scale}")
        self.same_picture(self.first_picture, picture, "full screen" if on else "windowed")

    def resize_window(self, w, h, want_scale):
        self.display.xdotool("windowsize", self.window, str(w), str(h))
        scale, picture = self.window_picture(expect_size=(w, h))
        check(scale == want_scale, f"{w}x{h} shows scale {scale}, not {want_scale}")
        self.same_picture(self.first_picture, picture, f"{w}x{h}")

    def click_grade(self):
        # The lamp under another installed grade's emblem, clicked at the window's new size.
        before = int((self.game.state() or {}).get("CurrentGrade", 0))
        grade = next(g for g in self.grades if g != before)
        self.click_game(100 + 87 * (grade - 1), 259)
        time.sleep(0.5)
        st = self.game.state() or {}
        check(int(st.get("CurrentGrade", 0)) == grade,
              f"clicking grade {grade} chose {st.get('CurrentGrade')}")
        self.chosen_grade = grade

    def run_full(self):
        self.step("grade-chosen", self.choose_grade)
        self.step("player-registered", self.register_player)
        self.step("player-select", self.choose_player)
        self.step("stage-select", self.choose_level)
        self.step("level-1-played", self.play_level)
        self.step("level-messages", self.level_messages)
        self.step("back-to-menu", self.back_to_menu)
        self.step("back-to-opening", self.back_to_opening)
        self.step("ended-owaru", self.end_with_owaru)

    def run_grade(self):
        """Every level of the chosen grade to the closing animation and back to the opening
        (too long for CI: by hand, for trying a build as a pupil would play it)."""
        self.step("grade-chosen", self.choose_grade)
        self.step("player-registered", self.register_player)
        self.step("player-select", self.choose_player)
        self.step("stage-select", self.choose_level)
        self.step("grade-played", self.play_whole_grade)
        self.step("closing-animation", self.closing_animation)
        self.step("ended-owaru", lambda: self.end_with_owaru(self.levels_cleared))

    # ------------------------------------------------------------------ run

    def close(self):
        if self.game is not None:
            self.game.kill()
            shutil.copy(self.game.trace_path, os.path.join(self.args.artifacts, "trace.txt"))
            shutil.copy(os.path.join(self.tmp, "zbrx32.log"),
                        os.path.join(self.args.artifacts, "zbrx32.log"))
        if self.display is not None:
            self.display.close()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--source", required=True)
    p.add_argument("--build", required=True)
    p.add_argument("--artifacts", required=True)
    p.add_argument("--journey", choices=("opening", "full", "grade", "window"),
                   default="opening")
    args = p.parse_args()
    os.makedirs(args.artifacts, exist_ok=True)
    for old in os.listdir(args.artifacts):
        os.remove(os.path.join(args.artifacts, old))
    tmp = tempfile.mkdtemp(prefix="zbx-e2e-")
    if args.journey == "window":
        args.screen = (1920, 1080)
    j = Journey(args, tmp)
    if args.journey == "window":
        j.game_env = {"ZBX_WINDOWED": "1"}
    try:
        j.install()
        j.step("start", j.start)
        j.step("opening", j.opening_shown)
        if args.journey == "opening":
            j.step("grade-chosen", j.choose_grade)
            j.step("exit-owaru", j.exit_with_owaru)
            j.step("settings-stored", j.settings_after_exit)
        elif args.journey == "window":
            j.run_window()
        elif args.journey == "grade":
            j.run_grade()
        else:
            j.run_full()
        print(f"e2e {args.journey}: passed; screenshots in {args.artifacts}")
        return 0
    except Skip as s:
        print(f"SKIPPED: {s}")
        return SKIP_CODE
    except Failure as f:
        print(f"FAILED: {f}")
        return 1
    finally:
        j.close()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
