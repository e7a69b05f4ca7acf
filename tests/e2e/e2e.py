#!/usr/bin/python3
"""End-to-end runs of quavel.exe under Wine on an X display, driven from
outside: xdotool for the pointer and the window's place, quavel_send.exe for
window messages to the host, `wine reg` for the settings, ImageMagick for
screenshots, and ALSA's file device for the sound that was played.

    e2e.py --bin DIR --work DIR SCENARIO

The scenario "release" makes the release archive from the build tree named
by --bin and unpacks it into --work/release/unpacked, with the programs
TOOLS names beside it; the other scenarios are given that folder as --bin, so
they run the shipped files alone. They share one Wine prefix of their own
under --work (made by the scenario "prefix" from $WINEPREFIX; "archive"
makes a fresh one) and run one at a time, each on an Xvfb of its own. Screenshots and the recorded sound stay in
--work/SCENARIO as the run's artefacts.
"""
import argparse
import array
import os
import selectors
import shutil
import struct
import subprocess
import sys
import time

KEY = r"HKCU\Software\Korvel_soft\Quavel"
TITLE = "Korvel-soft"
WIDTH, HEIGHT = 209, 107
# Centres of the window's buttons and the seek slider, in client pixels.
STOP, PLAY, PAUSE = (39, 78), (60, 78), (81, 78)
EDITOR, EXIT = (131, 78), (180, 78)
QUIETER, LOUDER = (170, 94), (191, 94)
SLIDER_LEFT, SLIDER_WIDTH, THUMB_ROW = 10, 167, 38
THUMB = 10
# The playlist editor's OK button, in pixels of its window with the frame.
EDITOR_OK = (387, 205)
# The "Yes" and "No" buttons of the confirmation box, in pixels of its window.
QUESTION_NO = (164, 81)
QUESTION_YES = (90, 81)
# The time limits below are for an idle machine; a loaded one stretches them
# by this factor (scripts/wait-scale.sh). A wait still ends when its event comes.
SCALE = max(1, min(100, int(os.environ.get("QUAVEL_WAIT_SCALE", "1") or 1)))


def limit(seconds):
    return seconds * SCALE


class Failure(Exception):
    pass


def display_free(n):
    """Whether X display n is free; the socket and lock file of a server that
    is gone (killed without its clean-up) are removed, as X does itself."""
    lock, socket = f"/tmp/.X{n}-lock", f"/tmp/.X11-unix/X{n}"
    if os.path.exists(lock):
        try:
            with open(lock) as f:
                os.kill(int(f.read().strip()), 0)
            return False
        except ProcessLookupError:
            pass
        except (OSError, ValueError):
            return False
        for path in (lock, socket):
            try:
                os.remove(path)
            except FileNotFoundError:
                pass
    return not os.path.exists(socket)


def check(condition, text):
    if not condition:
        raise Failure(text)
    print("ok:", text)


class Session:
    def __init__(self, bin_dir, work, scenario):
        self.bin = os.path.abspath(bin_dir)
        self.work = os.path.abspath(work)
        self.dir = os.path.join(self.work, scenario)
        self.prefix = os.path.join(self.work, "prefix")
        self.xvfb = None
        self.host = None
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(os.path.join(self.dir, "home"))
        self.sound = os.path.join(self.dir, "played.wav")
        with open(os.path.join(self.dir, "home", ".asoundrc"), "w") as f:
            f.write('pcm.!default {\n  type file\n  slave.pcm "null"\n'
                    f'  file "{self.sound}"\n  format "wav"\n  truncate false\n}}\n')
        # Wine under the Russian locale, as scripts/wine-env.sh runs it: the
        # prefix is a Russian Windows (ANSI code page 1251).
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEARCH="win32",
                        WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
                        HOME=os.path.join(self.dir, "home"),
                        LC_ALL=os.environ.get("QUAVEL_WINE_LOCALE", "ru_RU.UTF-8"))

    # ---- the machinery
    def start_display(self):
        # Always a display of its own: the pointer is driven by screen
        # coordinates, and other programs' windows must not lie over ours.
        for n in range(120, 200):
            if display_free(n):
                break
        else:
            raise Failure("no free X display number between 120 and 199")
        self.xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        self.env["DISPLAY"] = f":{n}"
        end = time.time() + limit(5)
        while time.time() < end:
            if self.xvfb.poll() is not None:
                raise Failure(f"the virtual display :{n} ended at its start")
            if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                return
            time.sleep(0.1)
        raise Failure("the virtual display did not start")

    def wine(self, *args, timeout=60, check_rc=True):
        done = subprocess.run(["wine", *args], env=self.env, capture_output=True, text=True,
                              timeout=limit(timeout), errors="replace")
        if check_rc and done.returncode != 0:
            raise Failure(f"wine {' '.join(args)} answered {done.returncode}: {done.stderr}")
        return done.stdout

    def win_path(self, path):
        return "Z:" + os.path.abspath(path).replace("/", "\\")

    def start_server(self):
        # Wine's services start detached from our pipes, or they would hold
        # them open and every captured call would wait for them.
        subprocess.run(["wineserver", "-p"], env=self.env, check=True)
        subprocess.run(["setsid", "wine", "wineboot"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=limit(120))

    def stop(self):
        if self.host and self.host.poll() is None:
            self.host.kill()
        subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True)
        if self.xvfb:
            # Ended gently, so that it takes its socket and lock file along.
            self.xvfb.terminate()
            try:
                self.xvfb.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()

    # ---- settings
    def reset_settings(self, values=None):
        self.wine("reg", "delete", r"HKCU\Software\Korvel_soft", "/f", check_rc=False)
        for name, value in (values or {}).items():
            kind, data = ("REG_DWORD", str(value)) if isinstance(value, int) else ("REG_SZ", value)
            self.wine("reg", "add", KEY, "/v", name, "/t", kind, "/d", data, "/f")

    def settings(self):
        values = {}
        for line in self.wine("reg", "query", KEY, check_rc=False).splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) >= 2 and parts[1] in ("REG_DWORD", "REG_SZ"):
                data = parts[2] if len(parts) > 2 else ""
                values[parts[0]] = int(data, 16) if parts[1] == "REG_DWORD" else data
        return values

    # ---- the host and its window
    def start_host(self, *args, cwd=None):
        self.host = subprocess.Popen(["wine", os.path.join(self.bin, "quavel.exe"), *args],
                                     env=self.env, stdout=subprocess.DEVNULL, cwd=cwd,
                                     stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        self.window = self.find_window(TITLE, 30)
        return self.window

    def find_window(self, title, seconds, whole=True):
        end = time.time() + limit(seconds)
        pattern = f"^{title}$" if whole else f"^{title}"
        while time.time() < end:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                                   env=self.env, capture_output=True, text=True).stdout.split()
            if found:
                return found[-1]
            if self.host and self.host.poll() is not None:
                raise Failure(f"quavel.exe ended ({self.host.returncode}) before '{title}' showed")
            time.sleep(0.1)
        raise Failure(f"no window '{title}' within {limit(seconds)} s")

    def gone(self, window, seconds):
        end = time.time() + limit(seconds)
        while time.time() < end:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                                   env=self.env, capture_output=True, text=True).stdout.split()
            if window not in found:
                return True
            time.sleep(0.1)
        return False

    def geometry(self, window):
        out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=self.env,
                             capture_output=True, text=True).stdout
        g = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])

    def xdo(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True)

    def at(self, window, point):
        x, y, _, _ = self.geometry(window)
        return str(x + point[0]), str(y + point[1])

    def click(self, point, window=None):
        self.xdo("mousemove", "--sync", *self.at(window or self.window, point))
        time.sleep(0.05)
        self.xdo("click", "1")
        time.sleep(0.2)

    def click_times(self, point, times):
        """Clicks on one spot again and again: the pointer moves there once
        (a move with --sync to where the pointer already is never returns)."""
        if times <= 0:
            return
        self.xdo("mousemove", "--sync", *self.at(self.window, point))
        time.sleep(0.05)
        self.xdo("click", "--repeat", str(times), "--delay", "150", "1")
        time.sleep(0.2)

    def drag(self, start, end, steps=12):
        x, y, _, _ = self.geometry(self.window)
        self.xdo("mousemove", "--sync", str(x + start[0]), str(y + start[1]))
        time.sleep(0.05)
        self.xdo("mousedown", "1")
        for i in range(1, steps + 1):
            px = start[0] + (end[0] - start[0]) * i // steps
            py = start[1] + (end[1] - start[1]) * i // steps
            self.xdo("mousemove", "--sync", str(x + px), str(y + py))
            time.sleep(0.03)
        self.xdo("mouseup", "1")
        time.sleep(0.2)

    def screenshot(self, name, window=None):
        x, y, w, h = self.geometry(window or self.window)
        whole = os.path.join(self.dir, "screen.png")
        subprocess.run(["import", "-window", "root", whole], env=self.env, check=True)
        path = os.path.join(self.dir, name + ".png")
        subprocess.run(["convert", whole, "-crop", f"{w + 16}x{h + 16}+{max(x - 8, 0)}+{max(y - 8, 0)}",
                        "+repage", path], check=True)
        os.remove(whole)
        print("screenshot:", path)
        return path

    def pixels(self, window, left, top, width, height):
        """The colours of a rectangle of a window, {(x, y): (r, g, b)}."""
        x, y, _, _ = self.geometry(window)
        path = os.path.join(self.dir, "pixels.png")
        subprocess.run(["import", "-window", "root", "-crop",
                        f"{width}x{height}+{x + left}+{y + top}", "+repage", path],
                       env=self.env, check=True)
        text = subprocess.run(["convert", path, "-depth", "8", "txt:-"], capture_output=True,
                              text=True, check=True).stdout.splitlines()[1:]
        os.remove(path)
        image = {}
        for line in text:
            where, rest = line.split(":", 1)
            px, py = (int(v) for v in where.split(","))
            hexa = rest.split("#", 1)[1][:6]
            image[(px, py)] = tuple(int(hexa[i:i + 2], 16) for i in (0, 2, 4))
        return image

    def key(self, window, name):
        self.xdo("windowfocus", "--sync", window)
        self.xdo("key", name)
        time.sleep(0.2)

    def thumb_left(self, seconds=10):
        """The thumb's left edge in client pixels: its yellow rim on the thumb's
        row, once the window has painted it (the start-up sequence runs
        before the first paint)."""
        end = time.time() + limit(seconds)
        while True:
            x, y, _, _ = self.geometry(self.window)
            whole = os.path.join(self.dir, "row.png")
            subprocess.run(["import", "-window", "root", "-crop",
                            f"{SLIDER_WIDTH}x1+{x + SLIDER_LEFT}+{y + THUMB_ROW}", "+repage",
                            whole], env=self.env, check=True)
            pixels = subprocess.run(["convert", whole, "txt:-"], capture_output=True, text=True,
                                    check=True).stdout.splitlines()[1:]
            os.remove(whole)
            for line in pixels:
                if "#FFFF00" in line.upper():
                    return SLIDER_LEFT + int(line.split(",", 1)[0])
            if time.time() > end:
                raise Failure("the slider's thumb is not on its row")
            time.sleep(0.1)

    def wait_host_end(self, seconds):
        try:
            self.host.wait(limit(seconds))
            return True
        except subprocess.TimeoutExpired:
            return False

    # ---- the sound that was played
    def played_seconds(self):
        """Seconds of sound in the file device's output so far. The device
        writes a new file for every opening (played.wav, played.wav.0000, ...)."""
        total = 0.0
        for name in os.listdir(self.dir):
            if not name.startswith("played.wav"):
                continue
            try:
                with open(os.path.join(self.dir, name), "rb") as f:
                    head = f.read(44)
                    size = os.fstat(f.fileno()).st_size
            except FileNotFoundError:
                continue
            if len(head) < 44 or head[:4] != b"RIFF":
                continue
            channels, rate, _, align = struct.unpack("<HIIH", head[22:34])
            if rate and align:
                total += (size - 44) / (rate * align)
        return total

    def peak(self, start, end):
        """The largest sample between two times of the sound written so far
        (the file device's files one after another)."""
        names = sorted(n for n in os.listdir(self.dir) if n.startswith("played.wav"))
        offset, peak = 0.0, 0
        for name in names:
            with open(os.path.join(self.dir, name), "rb") as f:
                data = f.read()
            if len(data) < 44 or data[:4] != b"RIFF":
                continue
            channels, rate, _, align = struct.unpack("<HIIH", data[22:34])
            frames = (len(data) - 44) // align
            first = max(0, int((start - offset) * rate))
            last = min(frames, int((end - offset) * rate))
            if last > first:
                samples = struct.unpack(f"<{(last - first) * channels}h",
                                        data[44 + first * align:44 + last * align])
                peak = max(peak, max(abs(v) for v in samples))
            offset += frames / rate
        return peak

    def audible_seconds(self):
        """Seconds of sound above silence in the file device's output, in
        10 ms blocks: a device kept open between tracks records the silence
        between them too, which the length of the files counts."""
        total = 0
        for name in sorted(os.listdir(self.dir)):
            if not name.startswith("played.wav"):
                continue
            with open(os.path.join(self.dir, name), "rb") as f:
                data = f.read()
            if len(data) < 44 or data[:4] != b"RIFF":
                continue
            channels, rate, _, align = struct.unpack("<HIIH", data[22:34])
            samples = array.array("h", data[44:44 + (len(data) - 44) // 2 * 2])
            block = rate // 100 * channels
            for i in range(0, len(samples), block):
                if max(map(abs, samples[i:i + block]), default=0) > 300:
                    total += 1
        return total / 100

    def wait_sound_settles(self, quiet=2.0, seconds=90):
        """Waits until the played sound stops growing for `quiet` seconds."""
        end = time.time() + limit(seconds)
        last, since = self.played_seconds(), time.time()
        while time.time() < end:
            time.sleep(0.2)
            now = self.played_seconds()
            if now != last:
                last, since = now, time.time()
            elif time.time() - since >= quiet:
                return now
        raise Failure(f"the sound still grows after {limit(seconds)} s")

    def wait_sound_grows(self, beyond=0.0, seconds=20):
        """Waits until more than `beyond` seconds of sound have been played."""
        end = time.time() + limit(seconds)
        while time.time() < end:
            if self.played_seconds() > beyond:
                return
            time.sleep(0.05)
        raise Failure(f"no more than {beyond:.2f} s played within {limit(seconds)} s")

    def make_tracks(self, seconds, names, folder=None):
        folder = folder or self.dir
        for length, name, tone in zip(seconds, names, (440, 550, 660, 770)):
            wav = os.path.join(folder, name + ".wav")
            subprocess.run(["sox", "-q", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth",
                            str(length), "sine", str(tone)], check=True)
            subprocess.run(["lame", "--quiet", "-b", "128", wav,
                            os.path.join(folder, name + ".mp3")], check=True)
            os.remove(wav)


def prefix_code_page(prefix):
    """The ANSI code page a Wine prefix's registry records, or None."""
    try:
        with open(os.path.join(prefix, "system.reg"), encoding="utf-8", errors="replace") as f:
            for line in f:
                if line.startswith('"ACP"="'):
                    return line.split('"')[3]
    except FileNotFoundError:
        pass
    return None


# ---- scenarios

def scenario_prefix(s):
    """Copies the project's Wine prefix for the end-to-end runs, sound through ALSA."""
    source = os.environ.get("WINEPREFIX") or os.path.expanduser("~/.wine-quavel")
    # A copy from before the project's prefix became a Russian one is made anew.
    if prefix_code_page(s.prefix) != prefix_code_page(source):
        shutil.rmtree(s.prefix, ignore_errors=True)
        subprocess.run(["cp", "-a", source, s.prefix], check=True)
    s.start_server()
    s.wine("reg", "add", r"HKCU\Software\Wine\Drivers", "/v", "Audio", "/d", "alsa", "/f")


def scenario_start_close(s):
    """The host starts the player modally; CloseDlg from the host ends open_mpg."""
    s.reset_settings()
    window = s.start_host()
    time.sleep(1.0)
    x, y, w, h = s.geometry(window)
    check((x, y) == (279, 65), f"a first start shows the window at 279, 65 (at {x}, {y})")
    check((w, h) == (WIDTH, HEIGHT), f"the window has its design size 209 x 107 ({w} x {h})")
    s.screenshot("player")
    subprocess.run(["wine", os.path.join(s.bin, "quavel_send.exe"), "close"], env=s.env, check=True)
    check(s.wait_host_end(15), "CloseDlg from the host ends the modal open_mpg and the host")
    saved = s.settings()
    check(saved.get("Left") == 279 and saved.get("Top") == 65,
          f"CloseDlg saved the window's place ({saved})")
    check(saved.get("start_list") == 0, "CloseDlg saved the start choice")


def scenario_saved_place(s):
    """The window shows at its saved place; the modeless entry by ordinal works too."""
    s.reset_settings({"Left": 400, "Top": 300})
    window = s.start_host("-modeless", "-ordinal")
    time.sleep(1.0)
    x, y, w, h = s.geometry(window)
    check((x, y) == (400, 300), f"the window shows at the saved 400, 300 (at {x}, {y})")
    check((w, h) == (WIDTH, HEIGHT), f"with its design size ({w} x {h})")
    s.drag((4, 4), (64, 24))
    x, y, _, _ = s.geometry(window)
    check((x, y) == (460, 320), f"dragging the background moves the window ({x}, {y})")
    s.click(EXIT)
    check(s.wait_host_end(15), "Exit hides the modeless window and the host ends")
    saved = s.settings()
    check((saved.get("Left"), saved.get("Top")) == (460, 320), f"Exit saved the new place ({saved})")


def scenario_playlist(s):
    """A three-track m3u plays through to its end into the file device."""
    lengths = (2, 3, 4)
    s.make_tracks(lengths, ["one", "two", "three"])
    playlist = os.path.join(s.dir, "three.m3u")
    with open(playlist, "w", newline="\r\n") as f:
        f.write("one.mp3\ntwo.mp3\nthree.mp3\n")
    s.reset_settings()
    s.start_host(s.win_path(playlist))
    # The sound may pause while the machine is busy: first all of it, then its end.
    s.wait_sound_grows(sum(lengths) - 0.3, seconds=60)
    played = s.wait_sound_settles(quiet=3.0)
    audible = s.audible_seconds()
    print(f"played {played:.3f} s, of which {audible:.2f} s sound, of {sum(lengths)} s")
    check(abs(audible - sum(lengths)) < 0.3, f"the sound written has the tracks' total length")
    check(played - audible < 1.0, "with little silence between the tracks")
    s.screenshot("player_eof")
    s.click(EXIT)
    check(s.wait_host_end(15), "Exit closes the player and the host ends")
    saved = s.settings()
    folder = s.win_path(s.dir) + "\\"
    check(saved.get("start_list") == 1, f"start_list saved as 1 ({saved})")
    check(saved.get("play_list", "").lower() == s.win_path(playlist).lower(), "play_list saved")
    check(saved.get("start_file", "").lower() == (folder + "one.mp3").lower(),
          "after the end of the list, entry 0 is the current entry again")
    check((saved.get("Left"), saved.get("Top")) == (279, 65), "the window's place saved")
    check("start_vol" in saved, "the volume saved")


def thumb_x(value, length, zero):
    """The thumb's centre for a value, from its left edge at value 0."""
    usable = SLIDER_WIDTH - 2 * (zero - SLIDER_LEFT) - THUMB
    return zero + THUMB // 2 + round(usable * min(max(value / length, 0), 1))


def scenario_transport(s):
    """Pause, a seek by dragging the thumb, resume, Stop."""
    length = 60
    s.make_tracks([length], ["long"])
    track = os.path.join(s.dir, "long.mp3")
    s.reset_settings()
    s.start_host(s.win_path(track))
    zero = s.thumb_left()  # before the autostart
    s.wait_sound_grows(0.5)
    s.click(PAUSE)
    # The sound stands still, however long the click and the device take.
    paused_at = s.wait_sound_settles(quiet=1.5, seconds=20)
    check(paused_at < length / 2, f"Pause stops the sound at {paused_at:.2f} s")
    s.screenshot("player_paused")
    before = s.geometry(s.window)
    target = 45
    start = s.thumb_left() + THUMB // 2
    s.drag((start, THUMB_ROW), (thumb_x(target, length, zero), THUMB_ROW))
    check(s.geometry(s.window) == before, "the drag took the thumb, not the window")
    s.screenshot("player_seeked")
    s.click(PLAY)
    expected = paused_at + (length - target)
    s.wait_sound_grows(expected - 3.0, seconds=60)
    played = s.wait_sound_settles()
    print(f"played {played:.2f} s, about {expected:.2f} s expected after the seek")
    check(abs(played - expected) < 3.0, "the seek on release skipped to the thumb's place")
    s.click(PLAY)
    s.wait_sound_grows(played + 0.5)
    s.click(STOP)
    stopped_at = s.wait_sound_settles(quiet=1.5, seconds=20)
    check(stopped_at < played + length / 2, f"Stop ends the sound at {stopped_at:.2f} s")
    s.screenshot("player_stopped")
    s.click(EXIT)
    check(s.wait_host_end(15), "Exit closes the player")


def scenario_editor(s):
    """The playlist editor opens from the player and closes with OK."""
    s.make_tracks([2, 2], ["alpha", "beta"])
    playlist = os.path.join(s.dir, "two.m3u")
    with open(playlist, "w", newline="\r\n") as f:
        f.write("alpha.mp3\nbeta.mp3\n")
    s.reset_settings()
    s.start_host(s.win_path(playlist))
    time.sleep(1.0)
    s.click(EDITOR)
    editor = s.find_window("Playlist Editor - ", 15, whole=False)
    time.sleep(0.5)
    s.screenshot("editor", editor)
    s.click(EDITOR_OK, editor)
    try:
        # A list the editor counts as changed is offered for saving first: "No".
        question = s.find_window("Подтверждение", 3)
        s.screenshot("editor_question", question)
        s.click(QUESTION_NO, question)
    except Failure:
        pass
    check(s.gone(editor, 10), "OK closes the editor")
    check(not os.path.exists(os.path.join(s.bin, "list.tmp")), "the hand-off file is gone after OK")
    s.screenshot("player_after_editor")
    s.click(EXIT)
    check(s.wait_host_end(15), "Exit closes the player")


# ---- the release archive and the example hosts

TOP = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
# What the archive must hold, beside its README and checksums.
SHIPPED = ["Korvel_mpg.dll", "mpegdll.dll", "libmpg123-0.dll", "quavel.exe",
           "include/Korvel_mpg.h", "lib/libKorvel_mpg.dll.a", "lib/libKorvel_mpg-ordinal.dll.a",
           "lib/Korvel_mpg.lib", "lib/Korvel_mpg-ordinal.lib", "lib/Korvel_mpg.def",
           "debug/Korvel_mpg.dll.debug", "debug/mpegdll.dll.debug",
           "debug/libmpg123-0.dll.debug", "debug/quavel.exe.debug",
           "examples/host_c.c", "examples/host_cpp.cpp", "examples/host_msvc.c",
           "licenses/libmpg123-COPYING.txt"]
# Built beside the DLLs but not shipped: the example hosts and the test's
# messenger. A program that a run starts from --bin joins this list.
TOOLS = ["example_c.exe", "example_c_ordinal.exe", "example_cpp.exe", "example_msvc.exe",
         "example_msvc_ordinal.exe", "quavel_send.exe", "quavel_probe.exe", "play_exit.exe"]
# Each example host with its arguments: it shows the player, closes it with
# CloseDlg a second later and answers 0.
EXAMPLES = [["example_c.exe"], ["example_c_ordinal.exe"], ["example_cpp.exe"],
            ["example_cpp.exe", "-ordinal"], ["example_msvc.exe"], ["example_msvc_ordinal.exe"]]


def scenario_release(s):
    """Makes the release archive from the build and unpacks it into
    --work/release/unpacked, where the other runs start the programs: a file
    the archive lacks, or a DLL only the build tree holds, fails them."""
    import hashlib
    import zipfile
    out = os.path.join(s.dir, "out")
    subprocess.run([os.path.join(TOP, "scripts", "release.sh"), "--no-build", "--build-dir",
                    os.path.dirname(s.bin), "--out", out], check=True)
    archives = [name for name in os.listdir(out) if name.endswith(".zip")]
    check(len(archives) == 1, f"one archive made ({archives})")
    with open(os.path.join(out, archives[0] + ".sha256")) as f:
        digest = f.read().split()[0]
    with open(os.path.join(out, archives[0]), "rb") as f:
        check(hashlib.sha256(f.read()).hexdigest() == digest, "the archive matches its .sha256")
    staging = os.path.join(s.dir, "staging")
    with zipfile.ZipFile(os.path.join(out, archives[0])) as z:
        z.extractall(staging)
    tops = os.listdir(staging)
    check(len(tops) == 1 and tops[0] == archives[0][:-4], f"one top folder, named as the archive {tops}")
    unpacked = os.path.join(s.dir, "unpacked")
    os.rename(os.path.join(staging, tops[0]), unpacked)
    files = sorted(os.path.relpath(os.path.join(d, f), unpacked)
                   for d, _, names in os.walk(unpacked) for f in names)
    print("archive:", " ".join(files))
    missing = [name for name in SHIPPED + ["README.txt", "SHA256SUMS.txt"] if name not in files]
    check(not missing, f"the archive holds every file it ships ({missing} missing)")
    listed = {}
    with open(os.path.join(unpacked, "SHA256SUMS.txt"), newline="") as f:
        for line in f.read().split("\r\n"):
            if line:
                digest, name = line.split("  ", 1)
                listed[name] = digest
    check(sorted(listed) == [name for name in files if name != "SHA256SUMS.txt"],
          "SHA256SUMS.txt names every other file, in CR LF lines")
    bad = [name for name, digest in listed.items()
           if hashlib.sha256(open(os.path.join(unpacked, name), "rb").read()).hexdigest() != digest]
    check(not bad, f"every file matches its checksum ({bad})")
    for name in TOOLS:
        shutil.copy2(os.path.join(s.bin, name), unpacked)


def run_example(s, folder, command):
    """Starts an example host from `folder`; it must show the player, close
    it with CloseDlg (which saves the settings) and answer 0."""
    name = " ".join(command)
    s.reset_settings()
    with open(os.path.join(s.dir, command[0] + ".out"), "w") as out:
        s.host = subprocess.Popen(["wine", os.path.join(folder, command[0]), *command[1:]],
                                  env=s.env, stdout=out, stderr=subprocess.DEVNULL,
                                  stdin=subprocess.DEVNULL, cwd=folder)
        s.find_window(TITLE, 30)
        print(f"{name}: the player showed")
        check(s.wait_host_end(30), f"{name}: CloseDlg closed the player and the host ended")
    with open(os.path.join(s.dir, command[0] + ".out"), errors="replace") as f:
        said = f.read().strip()
    check(s.host.returncode == 0, f"{name} answered 0 ({s.host.returncode}: {said})")
    saved = s.settings()
    check((saved.get("Left"), saved.get("Top")) == (279, 65),
          f"{name}: CloseDlg saved the window's place ({saved})")


# How each linked example imports the entries it calls: by name or by ordinal.
LINKED = {"example_c.exe": ["CloseDlg", "open_mpg"], "example_c_ordinal.exe": ["#1", "#3"],
          "example_msvc.exe": ["CloseDlg", "open_mpg"], "example_msvc_ordinal.exe": ["#1", "#3"]}


def korvel_imports(path):
    """The imports of Korvel_mpg.dll in a program: names, or "#n" for ordinals."""
    table = subprocess.run(["i686-w64-mingw32-objdump", "-p", path], capture_output=True,
                           text=True, check=True).stdout.split("DLL Name: ")
    for part in table[1:]:
        lines = part.splitlines()
        if lines[0].strip().lower() != "korvel_mpg.dll":
            continue
        found = []
        for line in lines[2:]:
            fields = line.split()
            if len(fields) < 3:
                break
            found.append("#" + fields[1] if fields[2] == "<none>" else fields[2])
        return sorted(found)
    return []


def scenario_examples(s):
    """Every example host (mingw C by name and by ordinal, mingw C++ finding
    the entries at run time by name and by ordinal, the MSVC-built host through
    its EAX thunk, by name and by ordinal) shows the player and closes it with
    CloseDlg."""
    for exe, imports in LINKED.items():
        got = korvel_imports(os.path.join(s.bin, exe))
        check(got == imports, f"{exe} imports {imports} from Korvel_mpg.dll ({got})")
    for command in EXAMPLES:
        run_example(s, s.bin, command)


def scenario_archive(s):
    """The unpacked archive in a fresh Wine prefix, as on a new machine: the
    player plays from the shipped DLLs alone, CloseDlg writes the settings
    key, the README's command removes it, and the example hosts run."""
    subprocess.run(["wineserver", "-k"], env=s.env, capture_output=True)
    s.prefix = os.path.join(s.dir, "prefix")
    s.env["WINEPREFIX"] = s.prefix
    subprocess.run(["setsid", "wineboot", "-i"], env=s.env, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=limit(180))
    subprocess.run(["wineserver", "-w"], env=s.env, timeout=limit(60))
    check(os.path.exists(os.path.join(s.prefix, "system.reg")), "a fresh prefix was made")
    s.start_server()
    s.wine("reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed", "/d", "N", "/f")
    s.wine("reg", "add", r"HKCU\Software\Wine\Drivers", "/v", "Audio", "/d", "alsa", "/f")
    check(not s.settings(), "the fresh prefix holds no settings of the player")

    s.make_tracks([3], ["tone"])
    s.host = subprocess.Popen(["wine", os.path.join(s.bin, "quavel.exe"),
                               s.win_path(os.path.join(s.dir, "tone.mp3"))],
                              env=s.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              stdin=subprocess.DEVNULL, cwd=s.bin)
    s.window = s.find_window(TITLE, 60)
    s.wait_sound_grows(seconds=30)
    played = s.wait_sound_settles()
    print(f"played {played:.3f} s of 3 s")
    check(abs(played - 3) < 0.3, "the shipped decoder played the whole track")
    s.screenshot("player")
    subprocess.run(["wine", os.path.join(s.bin, "quavel_send.exe"), "close"], env=s.env, check=True)
    check(s.wait_host_end(15), "CloseDlg ended the host")
    check(s.settings().get("Left") == 279, f"CloseDlg wrote the settings key ({s.settings()})")
    s.wine("reg", "delete", r"HKCU\Software\Korvel_soft\Quavel", "/f")
    s.wine("reg", "delete", r"HKCU\Software\Korvel_soft", "/f")
    query = subprocess.run(["wine", "reg", "query", r"HKCU\Software\Korvel_soft"], env=s.env,
                           capture_output=True, timeout=limit(60))
    check(query.returncode != 0, "the README's commands remove the settings")

    for command in EXAMPLES:
        run_example(s, s.bin, command)
    subprocess.run(["wineserver", "-k"], env=s.env, capture_output=True)
    shutil.rmtree(s.prefix, ignore_errors=True)


def scenario_volume(s):
    """The volume buttons change what is heard: the recorded sound's peak
    follows them (Wine's device refuses a volume by number; the decoder
    library's wave-out handle takes it). The file device takes the sound
    faster than it is heard, so the buttons are pressed while paused and each
    level is measured on the sound written after the resume."""
    wav = os.path.join(s.dir, "tone.wav")
    subprocess.run(["sox", "-q", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "300",
                    "sine", "440", "vol", "0.5"], check=True)
    track = os.path.join(s.dir, "tone.mp3")
    subprocess.run(["lame", "--quiet", "-b", "128", wav, track], check=True)
    os.remove(wav)
    s.reset_settings()
    s.start_host(s.win_path(track))
    s.wait_sound_grows(0.5)
    steps = [("at the start", None, 0, 65535), ("8 clicks of minus", QUIETER, 8, 25535),
             ("4 clicks of plus", LOUDER, 4, 45535), ("13 clicks of minus", QUIETER, 13, 0)]
    peaks = []
    for what, button, clicks, level in steps:
        s.click(PAUSE)
        time.sleep(1.0)
        if clicks:
            s.click_times(button, clicks)
        start = s.played_seconds()
        s.click(PLAY)
        # What was queued before the pause may still carry the old level.
        s.wait_sound_grows(start + 2.5)
        peak = s.peak(start + 1.0, start + 2.5)
        peaks.append(peak)
        print(f"{what}: volume {level} of 65535, peak {peak} in the sound from "
              f"{start + 1.0:.2f} s to {start + 2.5:.2f} s", flush=True)
    full = peaks[0]
    check(full > 10000, f"the tone plays at full volume (peak {full})")
    for (what, _, _, level), peak in zip(steps[1:], peaks[1:]):
        expected = level / 65535
        check(abs(peak / full - expected) < 0.03,
              f"after {what} the peak is {peak / full:.3f} of full, {expected:.3f} expected")
    s.click(EXIT)
    check(s.wait_host_end(15), "Exit closes the player")
    check(s.settings().get("start_vol") == 0, "the volume saved is silence")
    # A saved volume reaches the handle that the library opens afterwards.
    saved = 25535 * 65537
    s.reset_settings({"Left": 279, "Top": 65, "start_file": s.win_path(track),
                      "play_list": "noname.m3u", "start_vol": saved, "start_list": 0})
    start = s.played_seconds()
    s.start_host(s.win_path(track))
    s.wait_sound_grows(start + 2.5)
    peak = s.peak(start + 1.0, start + 2.5)
    print(f"started with the saved volume 25535 of 65535: peak {peak}")
    check(abs(peak / full - 25535 / 65535) < 0.03,
          f"the saved volume plays from the start ({peak / full:.3f} of full)")
    s.click(EXIT)
    check(s.wait_host_end(15), "Exit closes the player")


# The display's labels in client pixels: the length text starts at 48; the
# frequency label's box spans 106 to 145, the bit rate's 152 to 193; the text
# row lies above the seek slider.
LENGTH_LEFT, FREQUENCY_BOX, BITRATE_BOX = 48, (106, 146), (152, 194)
TEXT_ROWS = (18, 28)
LIME = (0, 255, 0)


def lime_columns(image, rows):
    return sorted({x for (x, y), colour in image.items()
                   if rows[0] <= y < rows[1] and colour == LIME})


def runs(columns):
    """Columns grouped into runs with gaps of at most 3 pixels (one text each)."""
    groups = []
    for x in columns:
        if groups and x - groups[-1][-1] <= 4:
            groups[-1].append(x)
        else:
            groups.append([x])
    return [(g[0], g[-1]) for g in groups]


def dark_glyph(image, box):
    """The black pixels inside a box that are not part of its frame lines."""
    x0, y0, x1, y1 = box
    dark = {(x, y) for (x, y), c in image.items()
            if x0 <= x < x1 and y0 <= y < y1 and max(c) < 64}

    def line(p, dx, dy):
        n = 0
        x, y = p
        while (x, y) in dark:
            n += 1
            x, y = x + dx, y + dy
        x, y = p[0] - dx, p[1] - dy
        while (x, y) in dark:
            n += 1
            x, y = x - dx, y - dy
        return n

    return {p for p in dark if line(p, 1, 0) < 6 and line(p, 0, 1) < 6}


def scenario_look(s):
    """What a user sees first: a 10 s, 44.1 kHz, 128 kbit/s track on the display,
    its length, frequency and bit rate apart and whole; the playlist editor with
    a Cyrillic, a Latin and a Japanese name and its caption's close box drawn as
    a picture. player.png and editor.png are the README's pictures
    (scripts/screenshots.sh)."""
    names = ["Песня", "Morning", "日本の歌"]
    music = os.path.join(s.dir, "music")
    os.makedirs(music)
    s.make_tracks([10, 10, 10], names, music)
    playlist = os.path.join(music, "songs.m3u")
    # A UTF-8 list: the Japanese name has no form in either code page.
    with open(playlist, "w", encoding="utf-8-sig", newline="\r\n") as f:
        f.write("".join(name + ".mp3\n" for name in names))
    s.reset_settings()
    # Started in the music's folder, where the editor's file list starts.
    s.start_host(s.win_path(playlist), cwd=music)
    s.wait_sound_grows(0.5)
    time.sleep(1.0)
    s.screenshot("player")
    image = s.pixels(s.window, 0, 0, WIDTH, HEIGHT)
    # The play-state picture left of the length is lime too.
    texts = [r for r in runs(lime_columns(image, TEXT_ROWS)) if r[0] >= LENGTH_LEFT]
    print("texts on the display's row (first and last column):", texts)
    length = [r for r in texts if r[0] < FREQUENCY_BOX[0]]
    frequency = [r for r in texts if FREQUENCY_BOX[0] <= r[0] < FREQUENCY_BOX[1]]
    bitrate = [r for r in texts if r[0] >= FREQUENCY_BOX[1]]
    check(len(length) == 1 and len(frequency) == 1 and len(bitrate) == 1,
          f"three texts apart: length, frequency, bit rate ({texts})")
    check(length[0][1] < FREQUENCY_BOX[0],
          f"the length text ends at {length[0][1]}, clear of the frequency box at {FREQUENCY_BOX[0]}")
    check(frequency[0][1] < FREQUENCY_BOX[1], f"the frequency text ends inside its box")
    check(BITRATE_BOX[0] < bitrate[0][0] and bitrate[0][1] < BITRATE_BOX[1],
          f"the bit-rate text starts at {bitrate[0][0]}, inside its box from {BITRATE_BOX[0]}")

    s.click(EDITOR)
    editor = s.find_window("Playlist Editor - ", 15, whole=False)
    time.sleep(0.8)
    s.screenshot("editor", editor)
    _, _, w, h = s.geometry(editor)
    caption = s.pixels(editor, w - 28, 0, 28, 24)
    glyph = dark_glyph(caption, (0, 0, 28, 24))
    xs = [x for x, _ in glyph]
    ys = [y for _, y in glyph]
    check(glyph, "the close box has a glyph")
    centre = min(xs) + max(xs)
    mirrored = sum((centre - x, y) in glyph for x, y in glyph)
    width, height = max(xs) - min(xs) + 1, max(ys) - min(ys) + 1
    print(f"close box glyph: {len(glyph)} pixels, {width} x {height}, "
          f"{mirrored} of them mirrored left to right")
    check(abs(width - height) <= 1 and mirrored == len(glyph),
          "the close box is drawn as a picture (a square, mirror-symmetric cross), not a letter")
    s.key(editor, "Escape")
    check(s.gone(editor, 10), "Esc closes the editor")
    s.click(EXIT)
    check(s.wait_host_end(15), "Exit closes the player")


def scenario_playlist_folders(s):
    """An extended list made elsewhere, its entries in other folders: the
    editor's OK and "Yes" leave the file as it was, and the player plays
    every entry from the folder it names."""
    lengths = (2, 3, 4)
    s.make_tracks(lengths, ["one", "two", "three"])
    for name, folder in (("one", "music"), ("two", os.path.join("lists", "sub")),
                         ("three", "other")):
        os.makedirs(os.path.join(s.dir, folder), exist_ok=True)
        os.replace(os.path.join(s.dir, name + ".mp3"), os.path.join(s.dir, folder, name + ".mp3"))
    playlist = os.path.join(s.dir, "lists", "mix.m3u")
    text = ("#EXTM3U\r\n#EXTINF:2,One\r\n..\\music\\one.mp3\r\n"
            "#EXTINF:3,Two\r\nsub\\two.mp3\r\n# a note of its maker\r\n"
            f"#EXTINF:4,Three\r\n{s.win_path(os.path.join(s.dir, 'other', 'three.mp3'))}\r\n")
    with open(playlist, "wb") as f:
        f.write(text.encode("ascii"))
    s.reset_settings()
    s.start_host(s.win_path(playlist))
    # The autostart plays the first entry; stopped, the list waits for the editor.
    s.wait_sound_grows()
    s.click(STOP)
    before = s.wait_sound_settles()
    heard_before = s.audible_seconds()
    s.click(EDITOR)
    editor = s.find_window("Playlist Editor - ", 15, whole=False)
    time.sleep(0.5)
    s.screenshot("editor", editor)
    s.click(EDITOR_OK, editor)
    question = s.find_window("Подтверждение", 5)
    s.screenshot("editor_question", question)
    s.click(QUESTION_YES, question)
    check(s.gone(editor, 10), "OK, then Yes to the question, closes the editor")
    with open(playlist, "rb") as f:
        check(f.read() == text.encode("ascii"), "the saved list is the file as it was, byte for byte")
    s.click(PLAY)
    s.wait_sound_grows(before + 0.2)
    played = s.wait_sound_settles(quiet=3.0) - before
    audible = s.audible_seconds() - heard_before
    print(f"played {played:.3f} s, of which {audible:.2f} s sound, of {sum(lengths)} s "
          "after the editor")
    check(abs(audible - sum(lengths)) < 0.3, "every entry played, each from its own folder")
    check(played - audible < 1.0, "with little silence between the tracks")
    s.screenshot("player_eof")
    s.click(EXIT)
    check(s.wait_host_end(15), "Exit closes the player")


# ---- the library in a host that does what quavel.exe does not (quavel_probe.exe)

def probe_settings(s, track):
    s.reset_settings({"Left": 279, "Top": 65, "start_file": s.win_path(track), "play_list": "",
                      "start_vol": 0x80008000, "start_list": 0})


def run_probe(s, steps, seconds=60, on_line=None):
    """Runs quavel_probe.exe with the steps; answers (exit code or None when
    it did not end within `seconds` s, stretched by the wait scale, its lines). on_line(line) sees each line
    as it comes."""
    probe = subprocess.Popen(["wine", os.path.join(s.bin, "quavel_probe.exe"), *steps],
                             env=s.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             stdin=subprocess.DEVNULL, text=True, errors="replace")
    lines = []
    end = time.time() + limit(seconds)
    sel = selectors.DefaultSelector()
    sel.register(probe.stdout, selectors.EVENT_READ)
    while time.time() < end:
        if not sel.select(timeout=0.2):
            if probe.poll() is not None:
                break
            continue
        line = probe.stdout.readline()
        if not line:
            break
        line = line.rstrip("\n")
        print("probe:", line)
        lines.append(line)
        if on_line:
            on_line(line)
    try:
        code = probe.wait(max(end - time.time(), 0.1))
    except subprocess.TimeoutExpired:
        probe.kill()
        subprocess.run(["wineserver", "-k"], env=s.env, capture_output=True)
        code = None
    return code, lines


def reports(lines, name):
    """The values of every "name N" line, in order."""
    return [int(line.split()[1]) for line in lines if line.startswith(name + " ")]


def scenario_unload(s):
    """FreeLibrary while a modeless window is stopped, plays or is paused
    returns at once, stops the sound and leaves no thread behind."""
    s.make_tracks([30], ["long"])
    threads_after = {}
    for state, steps in (("stopped", ["press:stop", "wait:1000"]), ("playing", []),
                         ("paused", ["press:pause", "wait:1000"])):
        for name in os.listdir(s.dir):
            if name.startswith("played.wav"):
                os.remove(os.path.join(s.dir, name))
        probe_settings(s, os.path.join(s.dir, "long.mp3"))
        at_free = {}

        def note(line):
            if line.startswith("free_ms"):
                at_free["played"] = s.played_seconds()

        code, lines = run_probe(s, ["load", "open", "wait:2500", *steps, "report", "free",
                                    "report", "wait:2000", "report"], on_line=note)
        check(code == 0, f"{state}: FreeLibrary returns and the host ends cleanly ({code})")
        free_ms = reports(lines, "free_ms")[0]
        check(free_ms < 2000, f"{state}: FreeLibrary took {free_ms} ms")
        check(reports(lines, "visible") == [1, 0, 0], f"{state}: unloading took the window along")
        check(reports(lines, "korvel")[1:] == [0, 0], f"{state}: Korvel_mpg.dll is unloaded")
        check(reports(lines, "boxes")[-1] == 0, f"{state}: no message box")
        later = s.played_seconds()
        print(f"{state}: {at_free['played']:.2f} s played at FreeLibrary, {later:.2f} s at the end")
        check(at_free["played"] > 0.5, f"{state}: the track played before the unload")
        check(later - at_free["played"] < 0.3, f"{state}: nothing plays after FreeLibrary")
        threads_after[state] = reports(lines, "threads")[-1]
    print("threads left after the unload:", threads_after)
    check(threads_after["playing"] == threads_after["stopped"] and
          threads_after["paused"] == threads_after["stopped"],
          "the decoder's playback thread is gone after an unload while playing or paused")


def run_until_exit(s, command, seconds):
    """Runs a host; answers its exit code, its output and how long it took,
    or None for the code when it had not ended within `seconds` s (stretched
    by the wait scale): then it and the Wine server are killed."""
    start = time.time()
    host = subprocess.Popen(["wine", *command], env=s.env, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, text=True,
                            errors="replace")
    try:
        out, _ = host.communicate(timeout=limit(seconds))
        return host.returncode, out, time.time() - start
    except subprocess.TimeoutExpired:
        host.kill()
        subprocess.run(["wineserver", "-k"], env=s.env, capture_output=True)
        host.communicate()
        s.start_server()
        return None, "", time.time() - start


def scenario_deinit_exit(s):
    """A host that calls deinit while the decoder plays and ends at once, or
    unloads Korvel_mpg.dll while its window plays and ends at once, exits
    every time: nothing left running by deinit holds up the process's end."""
    s.make_tracks([30], ["long"])
    track = s.win_path(os.path.join(s.dir, "long.mp3"))
    probe_settings(s, os.path.join(s.dir, "long.mp3"))
    # The cut comes at varied points of the device's first buffers.
    runs = [("deinit", ["play_exit.exe", track, str(ms)]) for ms in range(200, 1400, 100)]
    runs += [("deinit and free", ["play_exit.exe", track, str(ms), "free"])
             for ms in range(250, 1450, 150)]
    runs += [("unload", ["quavel_probe.exe", "load", "open", f"wait:{ms}", "free"])
             for ms in range(800, 2000, 200)]
    hangs, left = [], []
    for kind, command in runs:
        code, out, took = run_until_exit(s, [os.path.join(s.bin, command[0]), *command[1:]], 8)
        print(f"{kind}, {' '.join(command[2:])}: code {code}, {took:.2f} s; {' '.join(out.split())}")
        if code is None:
            hangs.append(f"{kind} ({' '.join(command[2:])})")
            continue
        check(code == 0, f"{kind}: the host ends with code 0 ({code})")
        lines = out.splitlines()
        if command[0] == "play_exit.exe":
            check(reports(lines, "deinit_ms")[0] < 3000, "deinit returns within its wait")
            if reports(lines, "decoder_threads")[0] != 0:
                left.append(f"{kind} ({' '.join(command[2:])})")
    # A thread still closing the device when the process ends is killed
    # inside the system's audio code: the hang comes only now and then, the
    # thread left running every time.
    check(not left, f"deinit outside the loader's lock returns with the decoder's threads ended "
          f"({len(left)} runs left one: {left})")
    check(not hangs, f"every host exits at once after deinit or the unload ({len(hangs)} of "
          f"{len(runs)} hung: {hangs})")

def scenario_two_windows(s):
    """Two modeless windows, then CloseDlg: the one left stays quiet, plays
    again when asked, and one Exit closes it."""
    s.make_tracks([20], ["long"])
    probe_settings(s, os.path.join(s.dir, "long.mp3"))
    at = {}

    def openings():
        return len([name for name in os.listdir(s.dir) if name.startswith("played.wav")])

    def note(line):
        # At the end of the first report, a second before Play is pressed.
        if line.startswith("threads ") and "play" not in at:
            at["play"], at["openings"] = s.played_seconds(), openings()

    code, lines = run_probe(s, ["load", "open", "wait:1500", "open", "wait:1500", "close",
                                "wait:3000", "report", "wait:1000", "press:play", "wait:2000",
                                "report", "press:exit", "wait:500", "report", "free"],
                            on_line=note)
    check(code == 0, f"the probe ends ({code})")
    check(reports(lines, "boxes")[0] == 0, "no message box after CloseDlg closed the second window")
    # The sound device writes a file for every opening, and unevenly: the
    # new opening and the growth say that the window left played again.
    played = s.played_seconds()
    check(openings() == at["openings"] + 1 and played > at["play"],
          f"Play in the window left plays again ({at['openings']} openings, {at['play']:.2f} s "
          f"before; {openings()}, {played:.2f} s after)")
    check(reports(lines, "boxes")[1] == 0, "still no message box")
    check(reports(lines, "visible")[2] == 0, "one Exit press closes the window left")


def scenario_quick_cycles(s):
    """Twelve openDlg/CloseDlg cycles, each closed at once, show no box."""
    s.make_tracks([5], ["short"])
    probe_settings(s, os.path.join(s.dir, "short.mp3"))
    steps = ["load"]
    for _ in range(12):
        steps += ["open", "wait:100", "close"]
    code, lines = run_probe(s, steps + ["wait:3000", "report", "free"])
    check(code == 0, f"the probe ends ({code})")
    check(reports(lines, "visible") == [0], "every window is closed")
    check(reports(lines, "boxes") == [0], "a closed window starts nothing and shows no box")
    check(s.played_seconds() == 0, "nothing played")


def scenario_worker_load(s):
    """The library loaded on a worker thread plays on the UI thread that
    calls openDlg; unloaded from a worker thread, its window goes."""
    s.make_tracks([10], ["ten"])
    probe_settings(s, os.path.join(s.dir, "ten.mp3"))
    code, lines = run_probe(s, ["load-worker", "open", "wait:3000", "report", "free-worker",
                                "wait:1500", "report"])
    check(code == 0, f"the probe ends cleanly ({code})")
    played = s.played_seconds()
    check(played > 1.0, f"the autostart played ({played:.2f} s)")
    check(reports(lines, "boxes") == [0, 0], "no message box")
    check(reports(lines, "visible")[-1] == 0 and reports(lines, "korvel")[-1] == 0,
          "the window is gone after the unload from a worker thread")


def scenario_close_over_editor(s):
    """CloseDlg while the playlist editor shows closes the editor and the
    player at once, over a modeless and over a modal window."""
    s.make_tracks([30], ["long"])
    for kind in ("open", "modal"):
        probe_settings(s, os.path.join(s.dir, "long.mp3"))
        code, lines = run_probe(s, ["load", kind, "wait:1500", "press:editor", "wait:1500",
                                    "report", "close", "wait:300", "report", "wait:2000",
                                    "report", "free"])
        check(code == 0, f"{kind}: the probe ends ({code})")
        visible = reports(lines, "visible")
        check(visible[0] == 2, f"{kind}: the editor showed over the player ({visible[0]} windows)")
        check(visible[1:] == [0, 0], f"{kind}: CloseDlg closed both at once ({visible})")
        check(reports(lines, "boxes")[-1] == 0, f"{kind}: no message box")
        if kind == "modal":
            close_at = [int(l.split()[0][2:]) for l in lines if l.endswith(" close")][0]
            returned_at = [int(l.split()[0][2:]) for l in lines if l.endswith("modal returned")][0]
            check(returned_at - close_at < 1000,
                  f"open_mpg returned {returned_at - close_at} ms after CloseDlg")


def scenario_device_list(s):
    """A saved list that names a device, a pipe or an endless file gets the
    open error at once; the window stays usable and closes."""
    pipe = os.path.join(s.dir, "pipe.m3u")
    os.mkfifo(pipe)
    for name in (r"\\.\COM1", s.win_path(pipe), r"Z:\dev\zero"):
        s.reset_settings({"Left": 279, "Top": 65, "start_file": "", "play_list": name,
                          "start_vol": 0, "start_list": 1})
        s.start_host()
        box = s.find_window("Quavel", 10)
        time.sleep(0.5)
        s.screenshot("error_" + str(len(os.listdir(s.dir))), box)
        texts = subprocess.run(["wine", os.path.join(s.bin, "quavel_send.exe"), "texts", "Quavel"],
                               env=s.env, capture_output=True, text=True, timeout=limit(30)).stdout
        check(f"Не могу открыть файл {name}." in texts.splitlines(),
              f"the box is the open error of {name} ({texts.strip()!r})")
        _, _, w, h = s.geometry(box)
        s.click((w // 2, h - 25), box)  # its OK button, centred under the text
        check(s.gone(box, 5), f"the open error for {name} shows at once and closes")
        s.click(EXIT)
        check(s.wait_host_end(15), f"after {name} the player still closes with Exit")


SCENARIOS = {name[len("scenario_"):]: fn for name, fn in globals().items()
             if name.startswith("scenario_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()
    s = Session(args.bin, args.work, args.scenario)
    try:
        s.start_display()
        if args.scenario == "prefix":
            scenario_prefix(s)
        elif args.scenario == "release":
            scenario_release(s)
        else:
            s.start_server()
            SCENARIOS[args.scenario](s)
    except (Failure, subprocess.SubprocessError) as error:
        print("FAILED:", error)
        try:
            subprocess.run(["import", "-window", "root", os.path.join(s.dir, "failure.png")],
                           env=s.env, timeout=20)
        except Exception:
            pass
        return 1
    finally:
        s.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
