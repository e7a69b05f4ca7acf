#!/usr/bin/python3
"""End-to-end runs of quavel.exe under Wine on an X display, driven from
outside: xdotool for the pointer and the window's place, quavel_send.exe for
window messages to the host, `wine reg` for the settings, ImageMagick for
screenshots, and ALSA's file device for the sound that was played.

    e2e.py --bin DIR --work DIR SCENARIO

The scenarios share one Wine prefix of their own under --work (made by the
scenario "prefix" from $WINEPREFIX) and run one at a time, each on an Xvfb
of its own. Screenshots and the recorded sound stay in
--work/SCENARIO as the run's artefacts.
"""
import argparse
import os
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
SLIDER_LEFT, SLIDER_WIDTH, THUMB_ROW = 10, 167, 38
THUMB = 10
# The playlist editor's OK button, in pixels of its window with the frame.
EDITOR_OK = (387, 205)
# The "No" button of the confirmation box, in pixels of its window.
QUESTION_NO = (164, 81)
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
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEARCH="win32",
                        WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
                        HOME=os.path.join(self.dir, "home"))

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
    def start_host(self, *args):
        self.host = subprocess.Popen(["wine", os.path.join(self.bin, "quavel.exe"), *args],
                                     env=self.env, stdout=subprocess.DEVNULL,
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

    def thumb_left(self):
        """The thumb's left edge in client pixels: its yellow rim on the thumb's row."""
        x, y, _, _ = self.geometry(self.window)
        whole = os.path.join(self.dir, "row.png")
        subprocess.run(["import", "-window", "root", "-crop",
                        f"{SLIDER_WIDTH}x1+{x + SLIDER_LEFT}+{y + THUMB_ROW}", "+repage", whole],
                       env=self.env, check=True)
        pixels = subprocess.run(["convert", whole, "txt:-"], capture_output=True, text=True,
                                check=True).stdout.splitlines()[1:]
        os.remove(whole)
        for line in pixels:
            if "#FFFF00" in line.upper():
                return SLIDER_LEFT + int(line.split(",", 1)[0])
        raise Failure("the slider's thumb is not on its row")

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

    def make_tracks(self, seconds, names):
        for length, name, tone in zip(seconds, names, (440, 550, 660, 770)):
            wav = os.path.join(self.dir, name + ".wav")
            subprocess.run(["sox", "-q", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth",
                            str(length), "sine", str(tone)], check=True)
            subprocess.run(["lame", "--quiet", "-b", "128", wav,
                            os.path.join(self.dir, name + ".mp3")], check=True)
            os.remove(wav)


# ---- scenarios

def scenario_prefix(s):
    """Copies the project's Wine prefix for the end-to-end runs, sound through ALSA."""
    source = os.environ.get("WINEPREFIX") or os.path.expanduser("~/.wine-quavel")
    if not os.path.exists(os.path.join(s.prefix, "system.reg")):
        shutil.rmtree(s.prefix, ignore_errors=True)
        subprocess.run(["cp", "-a", source, s.prefix], check=True)
    s.start_server()
    s.wine("reg", "add", r"HKCU\Software\Wine\Drivers", "/v", "Audio", "/d", "alsa", "/f")


def scenario_start_close(s, real_window):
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
    if real_window:
        saved = s.settings()
        check(saved.get("Left") == 279 and saved.get("Top") == 65,
              f"CloseDlg saved the window's place ({saved})")
        check(saved.get("start_list") == 0, "CloseDlg saved the start choice")


def scenario_saved_place(s, real_window):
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


def scenario_playlist(s, real_window):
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
    print(f"played {played:.3f} s of {sum(lengths)} s")
    check(abs(played - sum(lengths)) < 0.3, f"the sound written has the tracks' total length")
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


def scenario_transport(s, real_window):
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


def scenario_editor(s, real_window):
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


SCENARIOS = {name[len("scenario_"):]: fn for name, fn in globals().items()
             if name.startswith("scenario_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--stand-in", action="store_true",
                        help="the library shows a stand-in window without settings")
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()
    s = Session(args.bin, args.work, args.scenario)
    try:
        s.start_display()
        if args.scenario == "prefix":
            scenario_prefix(s)
        else:
            s.start_server()
            SCENARIOS[args.scenario](s, not args.stand_in)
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
