"""zbx-container --window with SDL's real video driver in a private X server: the overlay
control's about box is clicked shut with real input (xdotool), a click in the control's area
reaches it, and the close box ends the program. Screenshots go to the artifacts folder."""

import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../tests/e2e"))

from xdisplay import Skip, XDisplay  # noqa: E402

SKIP_CODE = 77
# Places on the 640 x 480 display, which SDL shows unscaled on a 1024 x 768 screen: the about
# box's OK button (the dialog is centred), a point in the centred 320 x 240 control area, and
# the container window's close box.
ABOUT_OK = (506, 227)
IN_CONTROL = (250, 200)
CLOSE_BOX = (469, 118)


def wait_output(path, text, proc, timeout=20.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        with open(path, encoding="utf-8", errors="replace") as f:
            if text in f.read():
                return True
        if proc.poll() is not None:
            break
        time.sleep(0.1)
    with open(path, encoding="utf-8", errors="replace") as f:
        return text in f.read()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--container", required=True)
    parser.add_argument("--overlay", required=True)
    parser.add_argument("--artifacts", required=True)
    args = parser.parse_args()
    os.makedirs(args.artifacts, exist_ok=True)
    try:
        display = XDisplay(1024, 768)
    except Skip as s:
        print(f"skipped: {s}")
        return SKIP_CODE
    failures = []
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "script.zbx")
        with open(script, "w") as f:
            f.write(f"register {args.overlay}\n"
                    "create QJOVERL3.QJOverlayCtrl.1 as ov\n"
                    "site ov 320 240\n"
                    "put ov BackColor = 16711680\n"
                    "events ov on\n"
                    "verb ov about\n"
                    "dirty ov\n")
        out_path = os.path.join(work, "out.txt")
        env = display.env()
        env.update({"SDL_AUDIODRIVER": "dummy", "XDG_DATA_HOME": os.path.join(work, "data")})
        with open(out_path, "w") as out:
            proc = subprocess.Popen([args.container, "--window", script], env=env, stdout=out,
                                    stderr=subprocess.STDOUT, cwd=work)
        try:
            window = display.find_window(proc.pid)
            if window is None:
                failures.append("no window")
            elif not wait_output(out_path, "About QJOverlay Control", proc):
                failures.append("the about box did not open")
            else:
                geometry = display.xdotool("getwindowgeometry", "--shell", window).stdout
                place = dict(line.split("=") for line in geometry.split())
                left, top = int(place["X"]), int(place["Y"])
                display.focus(window)
                time.sleep(0.5)  # the first frame after the dialog opened
                display.screenshot(os.path.join(args.artifacts, "about.png"))
                display.click(left + ABOUT_OK[0], top + ABOUT_OK[1])
                if not wait_output(out_path, "dialog end 1", proc):
                    failures.append("clicking OK did not end the about box")
                display.click(left + IN_CONTROL[0], top + IN_CONTROL[1])
                if not wait_output(out_path, "event ov MouseDown 1 0 90 71", proc):
                    failures.append("a click in the area did not reach the control")
                display.screenshot(os.path.join(args.artifacts, "container.png"))
                display.click(left + CLOSE_BOX[0], top + CLOSE_BOX[1])
                try:
                    if proc.wait(timeout=20) != 0:
                        failures.append(f"exit code {proc.returncode}")
                except subprocess.TimeoutExpired:
                    failures.append("the close box did not end the program")
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
            display.close()
            with open(out_path, encoding="utf-8", errors="replace") as f:
                output = f.read()
            with open(os.path.join(args.artifacts, "output.txt"), "w") as f:
                f.write(output)
    for failure in failures:
        print(f"FAILED: {failure}")
    if failures:
        print(output)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
