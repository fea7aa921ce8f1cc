#!/usr/bin/env python3
"""Whole-program figures for zbrx32 beside the floor (zbx-floor), both in a private Xvfb.

  program_bench.py --source SRC --build BUILD [--seconds 10] [--runs 5]

For each program: start to first frame (median of --runs starts), CPU over --seconds of idle
(fraction of one core, from /proc user+system time), peak resident memory (VmHWM). The game is
installed into a temporary folder with every built grade and a fresh settings store, and runs
in a window (ZBX_WINDOWED=1) the size the floor opens. Prints one table with the ratios.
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
        while time.monotonic() - t0 < 30 and self.proc.poll() is None:
            with open(self.trace) as f:
                if "first frame" in f.read():
                    self.first_frame = time.monotonic() - t0
                    break
            time.sleep(0.002)

    def idle_cpu(self, seconds):
        time.sleep(1.0)  # past start-up
        c0, t0 = cpu_seconds(self.proc.pid), time.monotonic()
        time.sleep(seconds)
        return cpu_between(c0, cpu_seconds(self.proc.pid)) / (time.monotonic() - t0)

    def stop(self):
        peak = peak_kib(self.proc.pid) if self.proc.poll() is None else 0
        self.proc.kill()
        self.proc.wait()
        return peak


def measure(name, argv, display, workdir, seconds, runs, env=None):
    starts = []
    for _ in range(runs):
        r = Run(argv, display, workdir, env)
        if r.first_frame is None:
            r.stop()
            raise RuntimeError(f"{name}: no first frame")
        starts.append(r.first_frame)
        r.stop()
    r = Run(argv, display, workdir, env)
    if r.first_frame is None:
        r.stop()
        raise RuntimeError(f"{name}: no first frame")
    cpu = r.idle_cpu(seconds)
    peak = r.stop()
    return {"start_ms": statistics.median(starts) * 1000, "cpu": cpu, "peak_mib": peak / 1024}


def install_game(source, build, tmp):
    program = os.path.join(build, "game", "zbrx32")
    if not os.path.exists(program):
        return None
    for d in ("home", "config", "data"):
        os.makedirs(os.path.join(tmp, d), exist_ok=True)
    os.environ.update(HOME=os.path.join(tmp, "home"), XDG_CONFIG_HOME=os.path.join(tmp, "config"),
                      XDG_DATA_HOME=os.path.join(tmp, "data"))
    app = os.path.join(tmp, "app")
    subprocess.run(["bash", os.path.join(source, "scripts", "install-app.sh"), build, app],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return os.path.join(app, "zbrx32")


def play_screen_figures(source, build, seconds):
    """Drives the game to level 1's play screen as the e2e journey does, then measures the idle
    drifting there (CPU and peak memory; start-up does not apply)."""
    import argparse as _argparse
    from e2e_journey import Journey
    tmp = tempfile.mkdtemp(prefix="zbx-bench-play-")
    artifacts = os.path.join(tmp, "artifacts")
    os.makedirs(artifacts)
    args = _argparse.Namespace(source=source, build=build, artifacts=artifacts, journey="full")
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
        time.sleep(1.0)
        c0, t0 = cpu_seconds(pid), time.monotonic()
        time.sleep(seconds)
        cpu = cpu_between(c0, cpu_seconds(pid)) / (time.monotonic() - t0)
        return {"start_ms": float("nan"), "cpu": cpu, "peak_mib": peak_kib(pid) / 1024}
    finally:
        j.close()
        subprocess.run(["rm", "-rf", tmp])


def ratio(a, b):
    return f"{a / b:.2f}x" if b > 0 else "-"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--source", required=True)
    p.add_argument("--build", required=True)
    p.add_argument("--seconds", type=float, default=10.0)
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--render-driver", default="",
                   help="SDL_RENDER_DRIVER for both programs (default: SDL's choice)")
    args = p.parse_args()
    if args.render_driver:
        os.environ["SDL_RENDER_DRIVER"] = args.render_driver
    floor = os.path.join(args.build, "bench", "program", "zbx-floor")
    tmp = tempfile.mkdtemp(prefix="zbx-bench-")
    try:
        display = XDisplay()
    except Skip as s:
        print(f"SKIPPED: {s}")
        return 77
    try:
        game = install_game(args.source, args.build, tmp)
        # The title animation ticks every 200 ms; the play screen's drifting every 100 ms.
        rows = [("floor, 200 ms frames", measure("floor", [floor, "200"], display, tmp,
                                                 args.seconds, args.runs))]
        rows.append(("floor, 100 ms frames", measure("floor", [floor, "100"], display, tmp,
                                                     args.seconds, 1)))
        if game is not None:
            rows.append(("zbrx32 opening (title animation)",
                         measure("zbrx32", [game], display, tmp, args.seconds, args.runs,
                                 {"ZBX_WINDOWED": "1"})))
        if game is not None:
            rows.append(("zbrx32 play screen (idle drifting)",
                         play_screen_figures(args.source, args.build, args.seconds)))
        base = rows[0][1]
        print(f"{'program':36} {'first frame':>12} {'idle CPU':>9} {'peak':>9}"
              f" {'start ratio':>11} {'CPU ratio':>9}")
        for name, m in rows:
            # The play screen drifts at 100 ms: its CPU is compared with the floor at 100 ms.
            cpu_base = rows[1][1] if "play screen" in name else base
            print(f"{name:36} {m['start_ms']:9.1f} ms {m['cpu'] * 100:8.2f}% "
                  f"{m['peak_mib']:5.1f} MiB {ratio(m['start_ms'], base['start_ms']):>11}"
                  f" {ratio(m['cpu'], cpu_base['cpu']):>9}")
        if game is None:
            print("zbrx32 is not built in this tree: only the floor was measured")
        return 0
    finally:
        display.close()
        subprocess.run(["rm", "-rf", tmp])


if __name__ == "__main__":
    sys.exit(main())
