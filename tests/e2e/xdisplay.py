"""A private X server (Xvfb) on a free display number, real input through xdotool, and
screenshots of the whole screen (xwd, converted here to PNG)."""

import os
import shutil
import struct
import subprocess
import time
import zlib


class Skip(Exception):
    """A step that cannot run yet; the message says why."""


def _free_display():
    for n in range(90, 190):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return n
    raise RuntimeError("no free X display number")


class XDisplay:
    def __init__(self, width=1024, height=768):
        for tool in ("Xvfb", "xdotool", "xdpyinfo"):
            if shutil.which(tool) is None:
                raise Skip(f"{tool} is not installed (scripts/install-deps.sh installs it)")
        self.size = (width, height)
        for _ in range(5):  # another run may take the number between the check and the start
            self.number = _free_display()
            self.name = f":{self.number}"
            self.proc = subprocess.Popen(
                ["Xvfb", self.name, "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if self._wait_ready():
                return
            self.proc.kill()
            self.proc.wait()
        raise RuntimeError("Xvfb did not start")

    def _wait_ready(self):
        for _ in range(100):
            if self.proc.poll() is not None:
                return False
            if subprocess.run(["xdpyinfo", "-display", self.name], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                return True
            time.sleep(0.1)
        return False

    def env(self):
        return dict(os.environ, DISPLAY=self.name)

    def dimensions(self):
        out = subprocess.run(["xdpyinfo", "-display", self.name], capture_output=True,
                             text=True).stdout
        for line in out.splitlines():
            if "dimensions:" in line:
                return line.split()[1]
        return ""

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env(), capture_output=True,
                              text=True, timeout=30)

    def find_window(self, pid, timeout=20.0):
        """The top-level window of process pid (SDL sets _NET_WM_PID)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            r = self.xdotool("search", "--onlyvisible", "--pid", str(pid))
            ids = r.stdout.split()
            if ids:
                return ids[-1]
            time.sleep(0.2)
        return None

    def focus(self, window):
        # No window manager: place the pointer inside and give the window the input focus.
        self.xdotool("mousemove", "--window", window, "100", "100")
        self.xdotool("windowfocus", "--sync", window)

    def key(self, *names, delay_ms=80):
        for name in names:
            self.xdotool("key", "--delay", str(delay_ms), name)
            time.sleep(delay_ms / 1000)

    def click(self, x, y):
        self.xdotool("mousemove", str(x), str(y), "click", "1")

    def window_size(self, window):
        return self.window_geometry(window)[2:]

    def window_geometry(self, window):
        """(x, y, width, height) of the window on the screen."""
        out = self.xdotool("getwindowgeometry", "--shell", window).stdout
        fields = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return tuple(int(fields.get(k, 0)) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def click_in_window(self, window, x, y):
        """A left click at (x, y) of the window's own coordinates."""
        self.xdotool("mousemove", "--window", window, str(x), str(y))
        time.sleep(0.1)
        self.xdotool("click", "1")

    def grab(self):
        """The whole screen as (width, height, RGB rows), or None without xwd."""
        if shutil.which("xwd") is None:
            return None
        raw = subprocess.run(["xwd", "-root", "-silent", "-display", self.name],
                             capture_output=True).stdout
        try:
            return xwd_to_rgb(raw)
        except ValueError:
            return None

    def screenshot(self, path, picture=None):
        """Writes the screen (or a picture grab() took) to path as PNG."""
        picture = picture or self.grab()
        if picture is None:
            return False
        write_png(path, *picture)
        return True

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def xwd_to_rgb(data):
    """The pixels of a 24/32-bit TrueColor xwd dump as (width, height, RGB rows)."""
    if len(data) < 100:
        raise ValueError("short xwd")
    f = struct.unpack(">25I", data[:100])
    header_size, width, height = f[0], f[4], f[5]
    byte_order, bpp, line = f[7], f[11], f[12]
    red_mask, green_mask, blue_mask = f[14], f[15], f[16]
    ncolors = f[19]
    if bpp not in (24, 32) or width == 0:
        raise ValueError("only TrueColor dumps of 24 or 32 bits per pixel are read")
    step = bpp // 8  # 24-bit pixels are packed in three bytes; lines are padded
    start = header_size + ncolors * 12
    if len(data) < start + line * height:
        raise ValueError("truncated xwd")
    order = "<" if byte_order == 0 else ">"
    if bpp == 32 and order == "<" and (red_mask, green_mask, blue_mask) == (0xFF0000, 0xFF00, 0xFF):
        # The usual dump: whole bytes, taken apart by slicing (per-pixel Python is slow).
        rows = []
        for y in range(height):
            src = data[start + y * line:start + y * line + 4 * width]
            row = bytearray(3 * width)
            row[0::3], row[1::3], row[2::3] = src[2::4], src[1::4], src[0::4]
            rows.append(bytes(row))
        return width, height, rows
    shifts = [(m, (m & -m).bit_length() - 1) for m in (red_mask, green_mask, blue_mask)]
    rows = []
    for y in range(height):
        base = start + y * line
        row = bytearray()
        for x in range(width):
            p = data[base + x * step:base + x * step + step]
            w = int.from_bytes(p, "little" if order == "<" else "big")
            for mask, shift in shifts:
                row.append((w & mask) >> shift)
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + r for r in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))
