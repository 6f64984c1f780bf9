#!/usr/bin/env python3
"""The game in a real window, where a child meets it, beside the least an SDL2 program does.

Starts a private Xvfb, builds the minimal SDL2 program and the present probe from bench/*.c,
and runs each game build given and the minimal program in turn, alternating, several times.
Prints one table: launch to the first frame shown, CPU over 8 s on a still scene (the award
board) and on game one untouched (with the frames presented meanwhile), the worst frame gap around a scene change
and resident memory in game one.

  bench/window_bench.py                               # this tree's release build
  bench/window_bench.py --game before=/path/to/police-detective --game after=build/release/app/police-detective

A frame gap is the time between two presented frames less the time the main thread slept in
between (in the event wait, or pacing frames): how long the loop was busy without showing
anything. The wall-clock gaps at the worst places are printed too: a frame held back while its
pictures are made on other threads shows there, not in the busy gap.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
CLK_TCK = os.sysconf("SC_CLK_TCK")


def sh(cmd, **kw):
    return subprocess.run(cmd, check=True, **kw)


def build_helpers(out):
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2", "SDL2_ttf"], check=True,
                           capture_output=True, text=True).stdout.split()
    sdl_cflags = subprocess.run(["pkg-config", "--cflags", "sdl2"], check=True,
                                capture_output=True, text=True).stdout.split()
    minimal = os.path.join(out, "minimal_window")
    probe = os.path.join(out, "present_probe.so")
    sh(["cc", "-O2", "-o", minimal, os.path.join(HERE, "minimal_window.c")] + flags)
    sh(["cc", "-O2", "-shared", "-fPIC", "-o", probe, os.path.join(HERE, "present_probe.c")] +
       sdl_cflags + ["-ldl"])
    return minimal, probe


def start_xvfb(width, height):
    if not shutil.which("Xvfb"):
        sh([os.path.join(ROOT, "scripts", "install-deps.sh")])
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0",
                             f"{width}x{height}x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    display = b""
    while not display.endswith(b"\n"):
        chunk = os.read(r, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        display += chunk
    os.close(r)
    return xvfb, ":" + display.decode().strip()


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def read_probe(path):
    presents, waits = [], []
    try:
        with open(path) as f:
            for line in f:
                p = line.split()
                if p and p[0] == "P":
                    presents.append(int(p[1]) / 1e9)
                elif p and p[0] == "W" and len(p) == 3:
                    waits.append((int(p[1]) / 1e9, int(p[2]) / 1e9))
    except FileNotFoundError:
        pass
    return presents, waits


class Run:
    """One program under the probe; the clock starts just before it is spawned."""

    def __init__(self, cmd, env, tmp, name):
        self.probe_file = os.path.join(tmp, name + ".probe")
        if os.path.exists(self.probe_file):
            os.remove(self.probe_file)
        env = dict(env, PD_PROBE_FILE=self.probe_file)
        self.log = open(os.path.join(tmp, name + ".log"), "w")
        self.t0 = time.monotonic()
        self.proc = subprocess.Popen(cmd, env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                     stdin=subprocess.DEVNULL)

    def first_frame(self, timeout=30):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            presents, _ = read_probe(self.probe_file)
            if presents:
                return presents[0]
            if self.proc.poll() is not None:
                break
            time.sleep(0.005)
        raise RuntimeError(f"no frame shown by {self.proc.args[0]} (see {self.log.name})")

    def cpu_over(self, seconds):
        """CPU in % of one core and frames presented over the next `seconds`."""
        c0, t0 = cpu_seconds(self.proc.pid), time.monotonic()
        n0 = len(read_probe(self.probe_file)[0])
        time.sleep(seconds)
        c1, t1 = cpu_seconds(self.proc.pid), time.monotonic()
        n1 = len(read_probe(self.probe_file)[0])
        return 100 * (c1 - c0) / (t1 - t0), n1 - n0

    def worst_gap(self, since):
        presents, waits = read_probe(self.probe_file)
        worst = 0.0
        j = 0
        for a, b in zip(presents, presents[1:]):
            if a < since:
                continue
            slept = 0.0
            while j < len(waits) and waits[j][1] <= a:
                j += 1
            k = j
            while k < len(waits) and waits[k][0] < b:
                slept += min(b, waits[k][1]) - max(a, waits[k][0])
                k += 1
            worst = max(worst, b - a - slept)
        return worst

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()


def longest_hold(log_file):
    """The longest a frame was held back waiting for its pictures, from the game's log."""
    worst = 0.0
    with open(log_file, errors="replace") as f:
        for line in f:
            if "A frame waited " in line:
                try:
                    worst = max(worst, float(line.split("A frame waited ")[1].split()[0]))
                except (IndexError, ValueError):
                    pass
    return worst / 1e3


def game_cmd(binary, data_dir, args):
    return [binary, "--data-dir", data_dir, "--seed", "7", "--window", "1280x720"] + args


def settled(binary, env, tmp, data_dir, scene, name, settle, cpu_window):
    """CPU and frames presented over the window once a scene has settled, and memory then."""
    run = Run(game_cmd(binary, data_dir, ["--start-scene", scene]), env, tmp, name)
    try:
        run.first_frame()
        time.sleep(settle)
        cpu, frames = run.cpu_over(cpu_window)
        return cpu, frames, rss_mib(run.proc.pid)
    finally:
        run.stop()


def measure_game(binary, env, tmp, label, rep, settle, cpu_window):
    data_dir = os.path.join(tmp, f"data-{label}")
    res = {}
    # Launch to the first frame of the main menu (its opening video then plays for 38 s).
    run = Run(game_cmd(binary, data_dir, ["--start-scene", "MainScene"]), env, tmp,
              f"{label}-launch-{rep}")
    try:
        res["launch"] = run.first_frame() - run.t0
    finally:
        run.stop()
    # A still screen: the award board, where nothing moves once it has come in.
    res["still_cpu"], res["still_frames"], _ = settled(binary, env, tmp, data_dir, "AwardScene",
                                                       f"{label}-still-{rep}", settle, cpu_window)
    # Game one with nobody touching it.
    res["game1_cpu"], res["game1_frames"], res["rss"] = settled(
        binary, env, tmp, data_dir, "GameScene_01", f"{label}-game1-{rep}", settle, cpu_window)
    # Scene changes: the autoplayer walks from the main menu through the loading scene into
    # game one; the worst gap counts from half a second after the first frame.
    run = Run(game_cmd(binary, data_dir, ["--start-scene", "MainScene", "--autoplay"]), env, tmp,
              f"{label}-change-{rep}")
    try:
        first = run.first_frame()
        time.sleep(settle + cpu_window)
        res["gap"] = run.worst_gap(first + 0.5)
    finally:
        run.stop()
    res["held"] = longest_hold(run.log.name)
    return res


def measure_minimal(minimal, env, tmp, rep, settle, cpu_window):
    run = Run([minimal, FONT, str(int(settle + cpu_window + 5))], env, tmp, f"minimal-{rep}")
    try:
        res = {"launch": run.first_frame() - run.t0}
        time.sleep(settle)
        res["still_cpu"], res["still_frames"] = run.cpu_over(cpu_window)
        res["rss"] = rss_mib(run.proc.pid)
    finally:
        run.stop()
    return res


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--game", action="append", default=[],
                    help="LABEL=PATH of a game binary (default: this tree's release build)")
    ap.add_argument("--reps", type=int, default=5)
    ap.add_argument("--settle", type=float, default=3.0, help="seconds before measuring CPU")
    ap.add_argument("--cpu-window", type=float, default=8.0)
    ap.add_argument("--keep", action="store_true", help="keep the logs and probe files")
    a = ap.parse_args()
    games = []
    for g in a.game or ["this tree=" + os.path.join(ROOT, "build/release/app/police-detective")]:
        label, _, path = g.partition("=")
        games.append((label, os.path.abspath(path)))
    for label, path in games:
        if not os.path.exists(path):
            if label == "this tree":
                sh([os.path.join(ROOT, "scripts", "build.sh"), "release"])
            else:
                sys.exit(f"window_bench: no game binary at {path}")

    tmp = tempfile.mkdtemp(prefix="pd-window-bench-")
    minimal, probe = build_helpers(tmp)
    xvfb, display = start_xvfb(1920, 1080)
    env = dict(os.environ, DISPLAY=display, LD_PRELOAD=probe, SDL_AUDIODRIVER="dummy")
    env.pop("WAYLAND_DISPLAY", None)
    results = {label: [] for label, _ in games}
    results["minimal"] = []
    try:
        for rep in range(a.reps):
            results["minimal"].append(measure_minimal(minimal, env, tmp, rep, a.settle,
                                                      a.cpu_window))
            for label, path in games:
                results[label].append(measure_game(path, env, tmp, label, rep, a.settle,
                                                   a.cpu_window))
                results["minimal"].append(measure_minimal(minimal, env, tmp, rep, a.settle,
                                                          a.cpu_window))
    finally:
        xvfb.terminate()
        xvfb.wait()
        if not a.keep:
            shutil.rmtree(tmp, ignore_errors=True)
        else:
            print("logs in", tmp)

    def med(label, key):
        vals = [r[key] for r in results[label] if key in r]
        return statistics.median(vals) if vals else float("nan")

    base_launch = med("minimal", "launch")
    base_rss = med("minimal", "rss")
    print(f"\n{a.reps} alternating runs each, medians; Xvfb 1280x720 window, "
          f"{os.cpu_count()} cores, no GPU\n")
    cols = ["minimal SDL2 program"] + [f"game ({label})" for label, _ in games]
    print("| | " + " | ".join(cols) + " |")
    print("|---" * (len(cols) + 1) + "|")
    rows = [("launch to the first frame shown", lambda l: f"{med(l, 'launch') * 1e3:.0f} ms" +
             ("" if l == "minimal" else f" ({med(l, 'launch') / base_launch:.2f}x)"))]
    rows.append(("CPU over 8 s on a still screen, the award board (frames presented)",
                 lambda l: f"{med(l, 'still_cpu'):.1f} % ({med(l, 'still_frames'):.0f})"))
    rows.append(("CPU over 8 s on game one, untouched (frames presented)",
                 lambda l: "—" if l == "minimal" else
                 f"{med(l, 'game1_cpu'):.1f} % ({med(l, 'game1_frames'):.0f})"))
    rows.append(("worst frame gap around a scene change",
                 lambda l: "—" if l == "minimal" else f"{med(l, 'gap') * 1e3:.0f} ms"))
    rows.append(("  longest a frame waited for its pictures (not busy; shown on screen as a hold)",
                 lambda l: "—" if l == "minimal" else f"{med(l, 'held') * 1e3:.0f} ms"))
    rows.append(("resident memory (game: in game one)", lambda l: f"{med(l, 'rss'):.0f} MiB" +
                 ("" if l == "minimal" else f" ({med(l, 'rss') / base_rss:.2f}x)")))
    labels = ["minimal"] + [label for label, _ in games]
    for name, fmt in rows:
        print(f"| {name} | " + " | ".join(fmt(l) for l in labels) + " |")


if __name__ == "__main__":
    main()
