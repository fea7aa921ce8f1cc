#!/usr/bin/env python3
"""Whole-program figures for zbrx32 beside the floor (zbx-floor), both in a private Xvfb.

  program_bench.py --source SRC --build BUILD [--seconds 10] [--runs 5]
                   [--screens 1024x768,1920x1080] [--baseline BUILD [--baseline-source SRC]]

For every X screen size, both programs show the 640 x 480 picture in a window at the same whole
scale (the game's choice for that screen: 1 at 1024 x 768, 2 at 1920 x 1080). For each program:

- start-up: the processor time spent up to the first frame (the program's own figure, written
  to its trace file beside "first frame") and the wall time from process start to that line,
  medians of --runs starts;
- processor time per frame: the process's processor time between two state dumps (SIGUSR1)
  --seconds apart, divided by the frames presented between them;
- full-frame passes (the game): what its last frame wrote into the display, in displays, plus
  the one pass into the window;
- idle CPU: processor time over the same period as a fraction of one core (the larger of the
  clock ticks of /proc/<pid>/stat and the scheduler's run times of its threads);
- peak memory: VmHWM at the end.

The game is installed into a temporary folder with every built grade and a fresh settings store
and runs windowed (ZBX_WINDOWED=1). Its opening screen (title animation, 200 ms) is compared
with the floor at 200 ms frames, its play screen (driven there as the e2e journey does, measured
while it drifts idly at 100 ms) with the floor at 100 ms frames.

With --baseline, the game of another build (an earlier version, with the same trace file lines)
is measured in the same run, right after this one on each screen, and the ratios of this
game's figures to the baseline's are printed.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
from xdisplay import Skip, XDisplay  # noqa: E402

TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """Processor time of the process so far, two ways: the clock-tick figure of /proc/<pid>/stat
    (keeps the time of ended threads, but too coarse for a fraction of a percent) and the
    scheduler's nanosecond run times of the live threads."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = (int(fields[11]) + int(fields[12])) / TICK  # utime, stime
    run_ns = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                run_ns += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return ticks, run_ns / 1e9


def cpu_between(a, b):
    """The larger of the two measures' differences, so neither undercounts."""
    return max(b[0] - a[0], b[1] - a[1])


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def game_scale(width, height):
    """The whole-number scale the game's window takes on a screen of this size."""
    return max(1, min(width * 9 // 10 // 640, height * 9 // 10 // 480))


def read_lines(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read().splitlines()


def state_dump(pid, trace, timeout=10.0):
    """Asks the program for a state dump (SIGUSR1) and returns its key=value lines as a dict."""
    mark = len(read_lines(trace))
    os.kill(pid, 10)  # SIGUSR1
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        lines = read_lines(trace)[mark:]
        if "state" in lines:
            begin = lines.index("state")
            if "end" in lines[begin:]:
                end = begin + lines[begin:].index("end")
                return dict(line.partition("=")[::2] for line in lines[begin + 1:end])
        time.sleep(0.02)
    raise RuntimeError("no state dump")


def steady_figures(pid, trace, seconds):
    """Idle CPU (fraction of a core) and processor time per frame over `seconds`."""
    time.sleep(1.0)  # past start-up
    d0, c0, t0 = state_dump(pid, trace), cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    d1, c1, t1 = state_dump(pid, trace), cpu_seconds(pid), time.monotonic()
    frames = int(d1["frames"]) - int(d0["frames"])
    per_frame = (int(d1["cpu_us"]) - int(d0["cpu_us"])) / 1000 / frames if frames > 0 else 0
    # Full-frame passes of the last frame: what it wrote into the display (and on the way),
    # in displays, and the backend's one pass into the window.
    passes = float("nan")
    if "frame_display_writes" in d1:
        passes = (int(d1["frame_display_writes"]) + int(d1["frame_staged_writes"])) / (640 * 480) + 1
    return {"cpu": cpu_between(c0, c1) / (t1 - t0), "frame_ms": per_frame,
            "fps": frames / (t1 - t0), "passes": passes}


class Run:
    """One start of a program with its trace file, timed to its first frame."""

    def __init__(self, argv, display, workdir, env=None):
        self.trace = os.path.join(workdir, "bench-trace.txt")
        open(self.trace, "w").close()
        e = display.env()
        e.update({"SDL_AUDIODRIVER": "dummy", "ZBX_TRACE_FILE": self.trace})
        e.update(env or {})
        t0 = time.monotonic()
        self.proc = subprocess.Popen(argv, env=e, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.first_frame = None
        self.first_frame_cpu = None
        while time.monotonic() - t0 < 30 and self.proc.poll() is None:
            lines = read_lines(self.trace)
            if "first frame" in lines and self.first_frame is None:
                self.first_frame = time.monotonic() - t0
            cpu = [l for l in lines if l.startswith("first frame cpu_us=")]
            if cpu:
                self.first_frame_cpu = int(cpu[0].split("=")[1]) / 1000
                break
            time.sleep(0.002)

    def stop(self):
        peak = peak_kib(self.proc.pid) if self.proc.poll() is None else 0
        self.proc.kill()
        self.proc.wait()
        return peak


def measure(name, argv, display, workdir, seconds, runs, env=None):
    walls, cpus = [], []
    for _ in range(runs):
        r = Run(argv, display, workdir, env)
        r.stop()
        if r.first_frame is None or r.first_frame_cpu is None:
            raise RuntimeError(f"{name}: no first frame")
        walls.append(r.first_frame)
        cpus.append(r.first_frame_cpu)
    r = Run(argv, display, workdir, env)
    if r.first_frame_cpu is None:
        r.stop()
        raise RuntimeError(f"{name}: no first frame")
    m = steady_figures(r.proc.pid, r.trace, seconds)
    m.update(start_ms=statistics.median(walls) * 1000, start_cpu_ms=statistics.median(cpus),
             peak_mib=r.stop() / 1024)
    return m


def install_game(source, build, tmp):
    program = os.path.join(build, "game", "zbrx32")
    if not os.path.exists(program):
        return None
    tmp = tempfile.mkdtemp(dir=tmp)  # a settings store and program folder of its own
    for d in ("home", "config", "data"):
        os.makedirs(os.path.join(tmp, d), exist_ok=True)
    os.environ.update(HOME=os.path.join(tmp, "home"), XDG_CONFIG_HOME=os.path.join(tmp, "config"),
                      XDG_DATA_HOME=os.path.join(tmp, "data"))
    app = os.path.join(tmp, "app")
    subprocess.run(["bash", os.path.join(source, "scripts", "install-app.sh"), build, app],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return os.path.join(app, "zbrx32")


def play_screen_figures(source, build, screen, seconds):
    """Drives the game to level 1's play screen as the e2e journey does, then measures the idle
    drifting there (start-up does not apply)."""
    import argparse as _argparse
    from e2e_journey import Journey
    tmp = tempfile.mkdtemp(prefix="zbx-bench-play-")
    artifacts = os.path.join(tmp, "artifacts")
    os.makedirs(artifacts)
    args = _argparse.Namespace(source=source, build=build, artifacts=artifacts, journey="full",
                               screen=screen)
    os.environ["ZBX_WINDOWED"] = "1"
    j = Journey(args, tmp)
    try:
        j.install()
        j.start()
        j.opening_shown()
        j.choose_grade()
        j.register_player()
        j.choose_player()
        j.choose_level()
        j.wait_active("PlayRoom")
        pid = j.game.proc.pid
        m = steady_figures(pid, j.game.trace_path, seconds)
        m.update(start_ms=float("nan"), start_cpu_ms=float("nan"), peak_mib=peak_kib(pid) / 1024)
        return m
    finally:
        j.close()
        os.environ.pop("ZBX_WINDOWED", None)
        subprocess.run(["rm", "-rf", tmp])


def ratio(a, b):
    return f"{a / b:.2f}x" if b > 0 and a == a else "-"


def print_table(screen, scale, rows):
    print(f"\nscreen {screen[0]}x{screen[1]}, picture at scale {scale}")
    print(f"{'program':34} {'1st frame cpu':>13} {'(wall)':>9} {'frame cpu':>10} {'fps':>5}"
          f" {'passes':>6} {'idle CPU':>8} {'peak':>9}  {'start/floor':>11} {'frame/floor':>11}"
          f" {'CPU/floor':>9}")
    for name, m, base in rows:
        passes = f"{m['passes']:.2f}" if m["passes"] == m["passes"] else "-"
        print(f"{name:34} {m['start_cpu_ms']:10.1f} ms {m['start_ms']:6.0f} ms"
              f" {m['frame_ms']:7.3f} ms {m['fps']:5.1f} {passes:>6} {m['cpu'] * 100:7.2f}%"
              f" {m['peak_mib']:5.1f} MiB  {ratio(m['start_cpu_ms'], base['start_cpu_ms']):>11}"
              f" {ratio(m['frame_ms'], base['frame_ms']):>11} {ratio(m['cpu'], base['cpu']):>9}")


def measure_screen(args, screen, floor, tmp):
    scale = game_scale(*screen)
    games = [("zbrx32", args.source, args.build)]
    if args.baseline:
        games.append(("baseline", args.baseline_source, args.baseline))
    try:
        display = XDisplay(*screen)
    except Skip as s:
        print(f"SKIPPED: {s}")
        return False
    opening = {}
    try:
        floor200 = measure("floor", [floor, "200", str(scale)], display, tmp, args.seconds,
                           args.runs)
        floor100 = measure("floor", [floor, "100", str(scale)], display, tmp, args.seconds, 1)
        for name, source, build in games:
            game = install_game(source, build, tmp)
            if game is not None:
                opening[name] = measure(name, [game], display, tmp, args.seconds, args.runs,
                                        {"ZBX_WINDOWED": "1"})
    finally:
        display.close()
    # The journey starts its own X server of the same size.
    play = {name: play_screen_figures(source, build, screen, args.seconds)
            for name, source, build in games if name in opening}
    rows = [("floor, 200 ms frames", floor200, floor200),
            ("floor, 100 ms frames", floor100, floor100)]
    for name, _, _ in games:
        if name in opening:
            rows += [(f"{name} opening (title, 200 ms)", opening[name], floor200),
                     (f"{name} play screen (drifting, 100 ms)", play[name], floor100)]
    print_table(screen, scale, rows)
    if "zbrx32" not in opening:
        print("zbrx32 is not built in this tree: only the floor was measured")
    elif "baseline" in opening:
        new, old = opening["zbrx32"], opening["baseline"]
        print(f"vs baseline: first frame cpu {ratio(new['start_cpu_ms'], old['start_cpu_ms'])},"
              f" opening frame cpu {ratio(new['frame_ms'], old['frame_ms'])},"
              f" play frame cpu {ratio(play['zbrx32']['frame_ms'], play['baseline']['frame_ms'])},"
              f" peak memory {ratio(play['zbrx32']['peak_mib'], play['baseline']['peak_mib'])}")
    return True


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--source", required=True)
    p.add_argument("--build", required=True)
    p.add_argument("--seconds", type=float, default=10.0)
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--screens", default="1024x768,1920x1080",
                   help="X screen sizes, comma-separated")
    p.add_argument("--baseline", default="",
                   help="build directory of another version of the game to measure beside it")
    p.add_argument("--baseline-source", default="",
                   help="its source tree (default: the one its CMake cache names)")
    p.add_argument("--render-driver", default="",
                   help="SDL_RENDER_DRIVER for the floor (default: software)")
    args = p.parse_args()
    if args.baseline and not args.baseline_source:
        with open(os.path.join(args.baseline, "CMakeCache.txt")) as f:
            for line in f:
                if line.startswith("CMAKE_HOME_DIRECTORY:"):
                    args.baseline_source = line.split("=", 1)[1].strip()
    if args.render_driver:
        os.environ["SDL_RENDER_DRIVER"] = args.render_driver
    floor = os.path.join(args.build, "bench", "program", "zbx-floor")
    screens = [tuple(int(v) for v in s.split("x")) for s in args.screens.split(",") if s]
    with open("/proc/loadavg") as f:
        print(f"load average at start: {' '.join(f.read().split()[:3])}")
    for screen in screens:
        tmp = tempfile.mkdtemp(prefix="zbx-bench-")
        try:
            if not measure_screen(args, screen, floor, tmp):
                return 77
        finally:
            subprocess.run(["rm", "-rf", tmp])
    with open("/proc/loadavg") as f:
        print(f"\nload average at end: {' '.join(f.read().split()[:3])}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
