"""The real zbrx32 in the private display, watched through its trace file (ZBX_TRACE_FILE):
the transcript lines the headless runner prints, and state dumps asked for with SIGUSR1."""

import os
import re
import signal
import subprocess
import time


class GameProcess:
    def __init__(self, program, display, workdir, extra_env=None):
        self.trace_path = os.path.join(workdir, "trace.txt")
        open(self.trace_path, "w").close()
        env = display.env()
        env.update({"SDL_AUDIODRIVER": "dummy", "ZBX_TRACE_FILE": self.trace_path})
        env.update(extra_env or {})
        self.log = open(os.path.join(workdir, "zbrx32.log"), "w")
        self.proc = subprocess.Popen([os.path.abspath(program)], env=env, stdout=self.log, stderr=self.log,
                                     cwd=workdir)
        self.read_upto = 0
        self.display = display

    def lines(self):
        with open(self.trace_path, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()

    def wait_line(self, predicate, timeout=20.0, since=None):
        """The first trace line (after index `since`, default: after the last wait) that
        satisfies predicate; None on timeout or when the program ended without it."""
        start = self.read_upto if since is None else since
        deadline = time.monotonic() + timeout
        while True:
            lines = self.lines()
            for i in range(start, len(lines)):
                if predicate(lines[i]):
                    self.read_upto = i + 1
                    return lines[i]
            if time.monotonic() > deadline or self.proc.poll() is not None:
                # One last read: the program may have written its last lines as it ended.
                lines = self.lines()
                for i in range(start, len(lines)):
                    if predicate(lines[i]):
                        self.read_upto = i + 1
                        return lines[i]
                return None
            time.sleep(0.1)

    def state(self, timeout=10.0):
        """Asks for a state dump and returns it as a dict (key=value lines up to "end")."""
        if self.proc.poll() is not None:
            return None
        mark = len(self.lines())
        self.proc.send_signal(signal.SIGUSR1)
        deadline = time.monotonic() + timeout
        nudge_at = time.monotonic() + 0.3
        while time.monotonic() < deadline:
            if time.monotonic() > nudge_at:
                # A screen without running timers waits for input: the request is served at
                # the loop's next turn, so give it a harmless pointer move.
                self.display.xdotool("mousemove_relative", "--", "1", "0")
                self.display.xdotool("mousemove_relative", "--", "-1", "0")
                nudge_at = time.monotonic() + 1.0
            lines = self.lines()[mark:]
            if "state" in lines:
                begin = lines.index("state")
                if "end" in lines[begin:]:
                    end = begin + lines[begin:].index("end")
                    out = {}
                    for line in lines[begin + 1:end]:
                        key, _, value = line.partition("=")
                        out[key] = unquote(value)
                    out["_keys"] = [l.partition("=")[0] for l in lines[begin + 1:end]]
                    return out
            time.sleep(0.1)
        return None

    def wait_exit(self, timeout=20.0):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.log.close()


def unquote(value):
    """A value the transcript quoted ("text", with backslash escapes) as its text; any other
    value (numbers, words, lists of quoted texts) as it stands."""
    m = re.fullmatch(r'"((?:[^"\\]|\\.)*)"', value)
    if not m:
        return value
    escapes = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\"}
    return re.sub(r"\\(x[0-9A-Fa-f]{2}|.)",
                  lambda e: chr(int(e.group(1)[1:], 16)) if e.group(1).startswith("x")
                  else escapes.get(e.group(1), e.group(1)), m.group(1))


def is_stand_in(state):
    """A screen still waiting to be built shows an empty window: its state has no lines of its
    own after the generic window lines."""
    keys = state.get("_keys", [])
    if "window.caption" not in keys:
        return True
    return keys.index("window.caption") == len(keys) - 1
