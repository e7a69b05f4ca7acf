#!/usr/bin/python3
"""What a listener hears, in real time: Wine plays into a PulseAudio null
sink of a private server, and the sink's monitor is recorded with

    parec -d nul.monitor --format=s16le --rate=44100 --channels=2 --raw

The recording is searched for the tones of the tracks. For each run it prints
every stretch of tone heard (its pitch, its length against the track's) and
the silence before it.

    bench/audio/realtime_run.py [--sink steady|idle|both] [--runs N]
        [--cases play,mpg123,three3s,two6s] [--winedebug CHANNELS]

With --winedebug (for example "+timestamp,warn+pulse" to see the sound
server's underflows) the players' Wine log of each run is kept beside its
recording, as <recording>.log.

Runs: one 3 s tone through quavel_play.exe (mpegdll.dll alone) and through
mpg123.exe -o win32 (built from the same libmpg123 in build/deps/mingw);
a list of three 3 s tones (440, 550, 660 Hz) and a list of two 6 s tones
through the player window (quavel.exe, which starts the list it is given).

The sink: "idle" is the null sink alone, as a person would set it up. When no
stream plays into it, it renders its silence in blocks of 2 s; a stream that
joins it then is rewound into the block, and the monitor's recording loses
or repeats parts of that stream's start (mpg123.exe and paplay show it too).
"steady" adds a stream of zeros at 10 ms latency (pacat), so that the sink
always runs as a sound card does; it adds nothing to the sound.

Needs build/win32 (QUAVEL_WIN32_BUILD) built, the prefix in WINEPREFIX
(default ~/.wine-quavel), pulseaudio, parec, pacat, Xvfb, sox and lame. The
private server, its socket and a copy of the prefix (audio driver "pulse")
live in build/bench/realtime; the machine's ALSA set-up is not touched.
"""
import argparse
import array
import os
import shutil
import signal
import subprocess
import sys
import time

RATE = 44100
TOP = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD = os.environ.get("QUAVEL_WIN32_BUILD", os.path.join(TOP, "build", "win32"))
BIN = os.path.join(BUILD, "bin")
MPG123 = os.path.join(TOP, "build", "deps", "mingw", "bin", "mpg123.exe")
WORK = os.path.join(TOP, "build", "bench", "realtime")
# A sample is sound above this level; a stretch of tone ends after 3 ms below it.
THRESHOLD = 300
HOLD = RATE * 3 // 1000


class Rig:
    """The private sound server, the virtual display and the Wine prefix."""

    def __init__(self):
        os.makedirs(WORK, exist_ok=True)
        self.procs = []
        self.socket = os.path.join(WORK, "pulse.socket")
        runtime = os.path.join(WORK, "pulse-runtime")
        os.makedirs(runtime, exist_ok=True)
        self.prefix = os.path.join(WORK, "prefix")
        self.env = dict(os.environ, PULSE_SERVER="unix:" + self.socket,
                        PULSE_RUNTIME_PATH=runtime, PULSE_STATE_PATH=runtime,
                        WINEPREFIX=self.prefix, WINEARCH="win32", WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")
        self.keeper = None

    def spawn(self, args, **kw):
        p = subprocess.Popen(args, env=self.env, stdin=kw.pop("stdin", subprocess.DEVNULL),
                             stdout=kw.pop("stdout", subprocess.DEVNULL),
                             stderr=subprocess.DEVNULL, **kw)
        self.procs.append(p)
        return p

    def start(self):
        if os.path.exists(self.socket):
            os.remove(self.socket)
        self.spawn(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                    "--use-pid-file=no", "-F", "/dev/null",
                    "--load=module-null-sink sink_name=nul",
                    f"--load=module-native-protocol-unix socket={self.socket} auth-anonymous=1"])
        for _ in range(100):
            if subprocess.run(["pactl", "info"], env=self.env,
                              capture_output=True).returncode == 0:
                break
            time.sleep(0.1)
        else:
            raise SystemExit("the private PulseAudio server did not start")
        r, w = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24",
                    "-nolisten", "tcp"], pass_fds=(w,))
        os.close(w)
        with os.fdopen(r) as f:
            number = f.readline().strip()
        if not number:
            raise SystemExit("the virtual display did not start")
        self.env["DISPLAY"] = ":" + number
        if not os.path.exists(os.path.join(self.prefix, "system.reg")):
            source = os.environ.get("WINEPREFIX") or os.path.expanduser("~/.wine-quavel")
            shutil.rmtree(self.prefix, ignore_errors=True)
            subprocess.run(["cp", "-a", source, self.prefix], check=True)
        self.wine_up()
        subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\Drivers", "/v", "Audio",
                        "/d", "pulse", "/f"], env=self.env, capture_output=True, check=True)

    def wine_up(self):
        # Wine's services start detached from our pipes, or they would hold them open.
        subprocess.run(["wineserver", "-p"], env=self.env, check=True)
        subprocess.run(["setsid", "wine", "wineboot"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)

    def steady(self, on):
        if on and not self.keeper:
            self.keeper = self.spawn(["pacat", "-p", "--raw", "--format=s16le", "--rate=44100",
                                      "--channels=2", "--latency-msec=10"],
                                     stdin=open("/dev/zero", "rb"))
            time.sleep(0.5)
        elif not on and self.keeper:
            self.keeper.terminate()
            self.keeper.wait()
            self.procs.remove(self.keeper)
            self.keeper = None
            time.sleep(0.5)

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True)
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()

    def record(self, path, run, settle):
        """Records the monitor while run() plays, then `settle` seconds more."""
        with open(path, "wb") as out:
            rec = self.spawn(["parec", "-d", "nul.monitor",
                              "--format=s16le", "--rate=44100", "--channels=2", "--raw"],
                             stdout=out)
            time.sleep(0.5)
            try:
                run()
                time.sleep(settle)
            finally:
                rec.send_signal(signal.SIGINT)
                rec.wait(10)
                self.procs.remove(rec)


def win_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def make_tone(seconds, hz, name):
    mp3 = os.path.join(WORK, name + ".mp3")
    if not os.path.exists(mp3):
        wav = mp3 + ".wav"
        subprocess.run(["sox", "-q", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth",
                        str(seconds), "sine", str(hz), "gain", "-6"], check=True)
        subprocess.run(["lame", "--quiet", "-b", "128", wav, mp3], check=True)
        os.remove(wav)
    return mp3


def stretches(path):
    """(first, last) sample of each stretch of sound, and the left channel."""
    a = array.array("h")
    with open(path, "rb") as f:
        a.frombytes(f.read())
    left = a[0::2]
    found, start, last = [], None, None
    for i, x in enumerate(left):
        if x > THRESHOLD or x < -THRESHOLD:
            if start is None:
                start = i
            last = i
        elif start is not None and i - last > HOLD:
            found.append((start, last))
            start = None
    if start is not None:
        found.append((start, last))
    return found, left


def pitch(left, first, last):
    crossings = sum(1 for i in range(first + 1, last + 1) if (left[i - 1] < 0) != (left[i] < 0))
    return crossings / 2 / max((last - first + 1) / RATE, 1e-9)


def by_tone(left, first, last, tones):
    """Splits a stretch where one tone follows another without a pause: each
    rising zero crossing is given the tone nearest to the pitch since the one
    before; a change that holds for 5 periods starts a new piece."""
    ups = [i for i in range(first + 1, last + 1) if left[i - 1] < 0 <= left[i]]
    if len(ups) < 8:
        return [(first, last)]
    near = [min(tones, key=lambda t: abs(t - RATE / (b - a))) for a, b in zip(ups, ups[1:])]
    pieces, start, current = [], first, near[0]
    for k in range(len(near) - 5):
        if near[k] != current and all(n == near[k] for n in near[k:k + 5]):
            pieces.append((start, ups[k] - 1))
            start, current = ups[k], near[k]
    pieces.append((start, last))
    return pieces


def report(label, path, tracks):
    """tracks: (Hz, ms) of each entry in playing order."""
    found, left = stretches(path)
    print(f"  {label}")
    if not found:
        print("    nothing heard")
        return
    tones = sorted({t[0] for t in tracks})
    previous = None
    for stretch in found:
        for first, last in by_tone(left, *stretch, tones):
            ms = (last - first + 1) * 1000 / RATE
            hz = pitch(left, first, last)
            track = min(tracks, key=lambda t: abs(t[0] - hz))
            gap = "" if previous is None else \
                f", silence before {max(first - previous - 1, 0) * 1000 / RATE:6.1f} ms"
            print(f"    {hz:5.0f} Hz: {ms:7.1f} ms heard of {track[1]} ms{gap}")
            previous = last


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sink", choices=("steady", "idle", "both"), default="both")
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--cases", default="play,mpg123,three3s,two6s",
                        help="comma-separated: play, mpg123, three3s, two6s")
    parser.add_argument("--winedebug", default="-all",
                        help="WINEDEBUG of the players; their output goes to <recording>.log")
    args = parser.parse_args()
    for exe in ("quavel.exe", "quavel_play.exe", "mpegdll.dll"):
        if not os.path.exists(os.path.join(BIN, exe)):
            raise SystemExit(f"no {exe} in {BIN}; build the win32 tree first")

    cases = set(args.cases.split(","))
    rig = Rig()
    try:
        rig.start()
        one = make_tone(3, 440, "tone440_3s")
        three = [make_tone(3, hz, f"tone{hz}_3s") for hz in (440, 550, 660)]
        two = [make_tone(6, hz, f"tone{hz}_6s") for hz in (440, 550)]
        lists = []
        for name, files, seconds in (("three3s", three, 3), ("two6s", two, 6)):
            m3u = os.path.join(WORK, name + ".m3u")
            with open(m3u, "w", newline="\r\n") as f:
                f.write("".join(os.path.basename(p) + "\n" for p in files))
            tones = [(int(os.path.basename(p)[4:7]), seconds * 1000) for p in files]
            lists.append((name, m3u, tones, seconds * len(files)))
        # The player window starts with its defaults: no saved list or file.
        subprocess.run(["wine", "reg", "delete", r"HKCU\Software\Korvel_soft", "/f"],
                       env=rig.env, capture_output=True)

        def player_env():
            return dict(rig.env, WINEDEBUG=args.winedebug)

        def play_file(exe_args, log):
            with open(log, "wb") as err:
                subprocess.run(["wine", *exe_args], env=player_env(), stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=err, timeout=60)

        def play_list(m3u, seconds, log):
            def run():
                host = subprocess.Popen(["wine", os.path.join(BIN, "quavel.exe"), win_path(m3u)],
                                        env=player_env(), stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=open(log, "wb"))
                rig.procs.append(host)
                time.sleep(seconds + 8)
                host.kill()
                subprocess.run(["wineserver", "-k"], env=rig.env, capture_output=True)
                host.wait()
                rig.procs.remove(host)
                rig.wine_up()
            return run

        modes = ("steady", "idle") if args.sink == "both" else (args.sink,)
        print(f"Real-time runs under {subprocess.run(['wine', '--version'], capture_output=True, text=True).stdout.strip()},"
              f" PulseAudio null sink, {BIN}")
        for mode in modes:
            rig.steady(mode == "steady")
            print(f"\nsink: {mode}")
            for run in range(args.runs):
                tag = f"{mode}{run}"
                if "play" in cases:
                    rec = os.path.join(WORK, f"{tag}_quavel_play.raw")
                    rig.record(rec, lambda: play_file(
                        [os.path.join(BIN, "quavel_play.exe"), win_path(one)], rec + ".log"), 3.0)
                    report("quavel_play.exe, one 3 s tone", rec, [(440, 3000)])
                if "mpg123" in cases and os.path.exists(MPG123):
                    rec = os.path.join(WORK, f"{tag}_mpg123.raw")
                    rig.record(rec, lambda: play_file(
                        [MPG123, "-q", "-o", "win32", win_path(one)], rec + ".log"), 3.0)
                    report("mpg123.exe -o win32, one 3 s tone", rec, [(440, 3000)])
                for name, m3u, tones, seconds in lists:
                    if name not in cases:
                        continue
                    rec = os.path.join(WORK, f"{tag}_{name}.raw")
                    rig.record(rec, play_list(m3u, seconds, rec + ".log"), 3.0)
                    report(f"quavel.exe, list {name} ({', '.join(f'{t[0]} Hz' for t in tones)})",
                           rec, tones)
    finally:
        rig.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
