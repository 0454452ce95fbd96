#!/usr/bin/env python3
"""Whole-program figures of the window under Xvfb, for one build or side by side for several.

    bench/render/window_figures.py [--cores N] [--load-per-core K] [--threads T] [--seconds S] \
        BUILD_DIR [BUILD_DIR...]

For each build (a folder holding `dashorbit`), measured in turn in one run so that every build
sees the same machine:
  race   an autoplayed race on the beach at 1280x720 (--frame-stats): median and 95th percentile
         of the whole frame and of its busy part (the frame less the pacer's sleep), after the
         first three seconds; the quality levels used; fragments per pixel where the build
         counts them
  idle   the lobby's title, untouched: the program's CPU use in cores over ten seconds, once
         the title has been up for a while
Each figure is printed with the load average (1 min) at its end. --cores N runs the game (and
the load) on the first N cores (taskset); --load-per-core K adds K busy processes per core used,
so that the game competes with other work (they end with each measurement); --threads T sets
LP_NUM_THREADS for Mesa's software rasteriser (default: whatever the build chooses).
"""
import argparse
import csv
import os
import statistics
import subprocess
import sys
import tempfile
import time


def load_average():
    return os.getloadavg()[0]


def percentile(values, fraction):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def pinned(command, cores):
    return (["taskset", "-c", f"0-{cores - 1}"] if cores else []) + command


def start_load(cores, per_core):
    if not per_core:
        return []
    count = (cores or os.cpu_count()) * per_core
    spin = [sys.executable, "-c", "while True: pass"]
    return [subprocess.Popen(pinned(spin, cores)) for _ in range(count)]


def stop(processes):
    for p in processes:
        p.terminate()
    for p in processes:
        p.wait()


def game(build, data_dir, arguments, cores, threads):
    environment = dict(os.environ)
    if threads:
        environment["LP_NUM_THREADS"] = str(threads)
    command = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"] + pinned(
        [os.path.join(build, "dashorbit"), "--data-dir", data_dir, "--offline"] + arguments, cores)
    return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment)


def race(build, options):
    with tempfile.TemporaryDirectory() as data_dir:
        stats = os.path.join(data_dir, "frames.csv")
        load = start_load(options.cores, options.load_per_core)
        try:
            game(build, data_dir, ["--autoplay", "--scene", "Stage_Beach", "--max-seconds", str(options.seconds),
                                   "--frame-stats", stats], options.cores, options.threads).wait()
        finally:
            stop(load)
        average = load_average()
        rows = list(csv.DictReader(open(stats)))
    # The first three seconds load the stage and warm the caches.
    elapsed, kept = 0.0, []
    for row in rows:
        elapsed += float(row["frame_ms"])
        if elapsed > 3000.0 and row.get("drawn", "1") == "1":
            kept.append(row)
    frames = [float(r["frame_ms"]) for r in kept]
    busy = [float(r["frame_ms"]) - float(r["sleep_ms"]) for r in kept]
    levels = sorted({r["quality"] for r in kept if "quality" in r})
    fragments = [float(r["fragments_per_pixel"]) for r in kept if float(r.get("fragments_per_pixel", 0) or 0) > 0]
    return {
        "frames": len(frames),
        "median_ms": statistics.median(frames) if frames else float("nan"),
        "p95_ms": percentile(frames, 0.95),
        "busy_median_ms": statistics.median(busy) if busy else float("nan"),
        "busy_p95_ms": percentile(busy, 0.95),
        "quality": "/".join(levels) if levels else "-",
        "fragments_per_pixel": statistics.mean(fragments) if fragments else None,
        "load": average,
    }


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def find_game(data_dir):
    """The game's own process under xvfb-run: the one whose program is dashorbit."""
    for _ in range(100):
        out = subprocess.run(["pgrep", "-f", "--", "--data-dir " + data_dir], capture_output=True, text=True)
        for pid in out.stdout.split():
            try:
                if os.path.basename(os.readlink(f"/proc/{pid}/exe")) == "dashorbit":
                    return int(pid)
            except OSError:
                pass
        time.sleep(0.1)
    raise RuntimeError("the game did not start")


def idle(build, options):
    with tempfile.TemporaryDirectory() as data_dir:
        wrapper = game(build, data_dir, ["--max-seconds", "40"], options.cores, options.threads)
        try:
            pid = find_game(data_dir)
            time.sleep(15)  # logo, loading, then the title
            before, start = cpu_seconds(pid), time.monotonic()
            time.sleep(10)
            cores = (cpu_seconds(pid) - before) / (time.monotonic() - start)
        finally:
            wrapper.terminate()
            wrapper.wait()
        return {"cores": cores, "load": load_average()}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("builds", nargs="+")
    parser.add_argument("--cores", type=int, default=0)
    parser.add_argument("--load-per-core", type=int, default=0)
    parser.add_argument("--threads", type=int, default=0)
    parser.add_argument("--seconds", type=float, default=25.0)
    parser.add_argument("--skip-idle", action="store_true")
    options = parser.parse_args()

    where = f"{options.cores} cores" if options.cores else f"all {os.cpu_count()} cores"
    print(f"window figures at 1280x720 on {where}, {options.load_per_core} busy processes per core added, "
          f"LP_NUM_THREADS {options.threads or 'as the build chooses'}")
    for build in options.builds:
        r = race(build, options)
        fragments = f"{r['fragments_per_pixel']:.2f}" if r["fragments_per_pixel"] is not None else "not counted"
        print(f"{build}: race median {r['median_ms']:.2f} ms, p95 {r['p95_ms']:.2f} ms (busy median "
              f"{r['busy_median_ms']:.2f}, p95 {r['busy_p95_ms']:.2f}; {r['frames']} frames; quality {r['quality']}); "
              f"fragments per pixel {fragments}; load {r['load']:.1f}", flush=True)
        if not options.skip_idle:
            i = idle(build, options)
            print(f"{build}: idle title {i['cores']:.3f} cores; load {i['load']:.1f}", flush=True)


if __name__ == "__main__":
    main()
