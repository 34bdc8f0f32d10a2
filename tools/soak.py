#!/usr/bin/env python3
"""Soak test: runs the coil demo headless for a stretch of wall time and checks
that it stays healthy.

The run is `coil --headless --wall-seconds ... --fail-on-script-error`. While it
runs, the resident memory (VmRSS in /proc/<pid>/status) is sampled every few
seconds, and every progress line (one each 2 s) gives the frames done; the
process's CPU time (utime + stime in /proc/<pid>/stat) is read with it.

After the warm-up the run must show:
  - flat memory: the median RSS of the last third of the time after warm-up is
    at most --rss-tolerance above the median RSS of the first window after
    warm-up (a window is --window-minutes, or a third of the time after
    warm-up when that is shorter). The template pools keep every instance
    they ever made, so the demo's memory still steps up a little when a long
    snake's death leaves more body food than ever before; such steps get
    rarer as the run goes on, and the tolerance leaves room for them;
  - a stable frame time: the median frame time of the last window is within
    --frame-tolerance of the first window's, either way. A frame's time here
    is the process's CPU time per frame over each progress interval, so that
    waiting for a core on a shared machine does not count; the wall-clock
    figures are printed beside it. The demo's camera follows the hero, so
    what is drawn, and with it the frame time, changes from minute to
    minute: the windows are long enough to even that out;
  - no script error, and a normal exit.

Prints a verdict and exits 0 when all holds, 1 when not, 2 on bad usage.
Python standard library only.
"""

import argparse
import os
import re
import signal
import statistics
import subprocess
import sys
import threading
import time

PROGRESS = re.compile(r"^coil: [0-9.]+ s of game time, (\d+) frames, ")
PROGRESS_ERRORS = re.compile(r", (\d+) script errors$")
SUMMARY_ERRORS = re.compile(r"^coil: script errors: (\d+)$")
MINUTE = 60.0
# Without a progress line for this long, coil is taken to hang and is killed.
STALL_SECONDS = 120.0


def parse_args():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Runs the coil demo headless and checks memory, frame time "
                                     "and script errors over time.")
    parser.add_argument("--coil", default=os.path.join(here, "..", "build", "src", "app", "coil"),
                        help="the coil executable (default: build/src/app/coil)")
    parser.add_argument("--minutes", type=float, default=10.0, help="wall time of the run (default 10)")
    parser.add_argument("--warmup-minutes", type=float, default=None,
                        help="wall time not judged at the start (default: 3, or 30%% of a run under 10 minutes)")
    parser.add_argument("--window-minutes", type=float, default=2.0,
                        help="length of the windows compared after warm-up (default 2)")
    parser.add_argument("--sample-seconds", type=float, default=5.0, help="RSS sampling interval (default 5)")
    parser.add_argument("--rss-tolerance", type=float, default=0.03,
                        help="allowed RSS growth after warm-up, as a fraction (default 0.03)")
    parser.add_argument("--frame-tolerance", type=float, default=0.25,
                        help="allowed change of the median frame time, as a fraction (default 0.25)")
    parser.add_argument("--samples", default="", help="also write every sample to this CSV file")
    parser.add_argument("coil_args", nargs="*", help="more coil options (after --), such as a game folder")
    args = parser.parse_args()
    if args.minutes <= 0 or args.sample_seconds <= 0 or args.window_minutes <= 0:
        parser.error("--minutes, --window-minutes and --sample-seconds must be above 0")
    if args.warmup_minutes is None:
        args.warmup_minutes = min(3.0, 0.3 * args.minutes)
    if not 0 <= args.warmup_minutes < args.minutes:
        parser.error("--warmup-minutes must be at least 0 and less than --minutes")
    if not os.access(args.coil, os.X_OK):
        parser.error("no coil executable at " + args.coil + " (make build)")
    return args


def read_rss_kib(pid):
    """VmRSS of the process in KiB, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def read_cpu_seconds(pid):
    """User and system CPU time of the process, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            text = stat.read()
    except OSError:
        return None
    # The command name may hold spaces: the fields start after its ')'.
    fields = text[text.rindex(")") + 2:].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def read_load():
    with open("/proc/loadavg") as loadavg:
        return float(loadavg.read().split()[0])


class Samples:
    """What the run measured, each with the wall time since the start."""

    def __init__(self):
        self.rss = []  # (t, KiB)
        self.frames = []  # (t, frames, cpu seconds)
        self.load = []  # (t, one-minute load average)
        self.script_errors = 0
        self.summary = []
        self.stalled = False


def median_in(points, start, end):
    values = [value for t, value in points if start <= t <= end]
    return statistics.median(values) if values else None


def frame_times(frames):
    """Per progress interval: (end time, CPU ms per frame, wall ms per frame)."""
    out = []
    for (t0, f0, c0), (t1, f1, c1) in zip(frames, frames[1:]):
        if f1 > f0 and c0 is not None and c1 is not None:
            out.append((t1, 1000.0 * (c1 - c0) / (f1 - f0), 1000.0 * (t1 - t0) / (f1 - f0)))
    return out


def slope_per_minute(points):
    """Least-squares slope of the points, per minute."""
    if len(points) < 2:
        return 0.0
    mean_t = statistics.fmean(t for t, _ in points)
    mean_v = statistics.fmean(v for _, v in points)
    spread = sum((t - mean_t) ** 2 for t, _ in points)
    if spread == 0:
        return 0.0
    return MINUTE * sum((t - mean_t) * (v - mean_v) for t, v in points) / spread


def run(args, samples):
    """Runs coil, samples it and returns its exit status and its last lines on standard error."""
    command = [args.coil, "--headless", "--wall-seconds", str(args.minutes * MINUTE), "--fail-on-script-error"]
    command += args.coil_args
    print("soak: " + " ".join(command), flush=True)
    child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, bufsize=1)
    errors = []
    drain = threading.Thread(target=lambda: errors.extend(child.stderr), daemon=True)
    drain.start()
    # Ctrl-C reaches coil too (same process group); it ends after its frame
    # with the summary, and the verdict follows.
    signal.signal(signal.SIGINT, lambda *_: None)

    start = time.monotonic()
    next_minute = MINUTE

    def sample_rss():
        rss = read_rss_kib(child.pid)
        if rss is not None:
            samples.rss.append((time.monotonic() - start, rss))

    stop = threading.Event()

    def sampler():
        while not stop.wait(args.sample_seconds):
            sample_rss()
            last = samples.frames[-1][0] if samples.frames else 0.0
            if time.monotonic() - start - last > STALL_SECONDS:
                samples.stalled = True
                child.kill()
                return

    sample_rss()
    samples.load.append((0.0, read_load()))
    ticker = threading.Thread(target=sampler, daemon=True)
    ticker.start()
    for line in child.stdout:
        line = line.rstrip("\n")
        now = time.monotonic() - start
        progress = PROGRESS.match(line)
        if progress:
            samples.frames.append((now, int(progress.group(1)), read_cpu_seconds(child.pid)))
            counted = PROGRESS_ERRORS.search(line)
            if counted:
                samples.script_errors = max(samples.script_errors, int(counted.group(1)))
        elif line.startswith("coil: "):
            samples.summary.append(line)
            counted = SUMMARY_ERRORS.match(line)
            if counted:
                samples.script_errors = max(samples.script_errors, int(counted.group(1)))
        if now >= next_minute:
            samples.load.append((now, read_load()))
            report_minute(samples, now)
            next_minute += MINUTE
    stop.set()
    status = child.wait()
    drain.join()
    samples.load.append((time.monotonic() - start, read_load()))
    return status, errors[-20:]


def report_minute(samples, now):
    rss = samples.rss[-1][1] if samples.rss else 0
    recent = [ft for ft in frame_times(samples.frames) if ft[0] > now - MINUTE]
    cpu = statistics.median(ft[1] for ft in recent) if recent else 0.0
    wall = statistics.median(ft[2] for ft in recent) if recent else 0.0
    print(f"soak: {now / MINUTE:4.1f} min: RSS {rss / 1024:.1f} MiB, frame {cpu:.2f} ms CPU / {wall:.2f} ms wall "
          f"(median of the last minute), load {samples.load[-1][1]:.1f}", flush=True)


def write_csv(path, samples):
    with open(path, "w") as out:
        out.write("seconds,kind,value\n")
        for t, rss in samples.rss:
            out.write(f"{t:.1f},rss_kib,{rss}\n")
        for t, cpu, wall in frame_times(samples.frames):
            out.write(f"{t:.1f},frame_cpu_ms,{cpu:.4f}\n{t:.1f},frame_wall_ms,{wall:.4f}\n")
        for t, load in samples.load:
            out.write(f"{t:.1f},load,{load}\n")


def judge(args, samples, status, errors):
    """Prints the verdict lines; True when the run passed."""
    failures = []
    end = (samples.rss[-1][0] if samples.rss else 0.0)
    warmup = args.warmup_minutes * MINUTE
    window = min(args.window_minutes * MINUTE, (end - warmup) / 3)
    last_third = warmup + 2 * (end - warmup) / 3
    print(f"soak: {end / MINUTE:.1f} min run, {args.warmup_minutes:g} min warm-up, "
          f"{window:.0f} s windows, {os.cpu_count()} CPUs, load average "
          f"{statistics.fmean(load for _, load in samples.load):.1f} "
          f"(from {samples.load[0][1]:.1f} to {samples.load[-1][1]:.1f})")

    if window <= 0 or not samples.rss:
        failures.append("the run ended before its warm-up did")
    else:
        # The first sample once the game runs (after its first progress line).
        running = samples.frames[0][0] if samples.frames else 0.0
        start_rss = next((rss for t, rss in samples.rss if t >= running), samples.rss[-1][1])
        after_warmup = median_in(samples.rss, warmup, warmup + window)
        at_end = median_in(samples.rss, last_third, end)
        peak = max(rss for _, rss in samples.rss)
        slope = slope_per_minute([(t, rss) for t, rss in samples.rss if t >= warmup])
        growth = (at_end - after_warmup) / after_warmup
        ok = growth <= args.rss_tolerance
        print(f"soak: RSS: start {start_rss / 1024:.1f} MiB, after warm-up {after_warmup / 1024:.1f} MiB, "
              f"end {at_end / 1024:.1f} MiB ({growth:+.2%}, limit {args.rss_tolerance:+.0%}), peak "
              f"{peak / 1024:.1f} MiB, slope after warm-up {slope:+.0f} KiB/min: {'flat' if ok else 'GROWING'}")
        if not ok:
            failures.append("resident memory grew after the warm-up")

        times = frame_times(samples.frames)
        first = [ft for ft in times if warmup <= ft[0] <= warmup + window]
        last = [ft for ft in times if ft[0] >= end - window]
        if not first or not last:
            failures.append("too few progress lines to judge the frame time")
        else:
            first_cpu = statistics.median(ft[1] for ft in first)
            last_cpu = statistics.median(ft[1] for ft in last)
            first_wall = statistics.median(ft[2] for ft in first)
            last_wall = statistics.median(ft[2] for ft in last)
            change = (last_cpu - first_cpu) / first_cpu if first_cpu > 0 else 0.0
            ok = abs(change) <= args.frame_tolerance
            print(f"soak: frame time (CPU per frame, medians): first window after warm-up {first_cpu:.3f} ms, "
                  f"last window {last_cpu:.3f} ms ({change:+.1%}, limit +-{args.frame_tolerance:.0%}): "
                  f"{'stable' if ok else 'UNSTABLE'}")
            print(f"soak: frame time (wall per frame, not judged): {first_wall:.3f} ms, then {last_wall:.3f} ms")
            if not ok:
                failures.append("the frame time changed")

    print(f"soak: script errors: {samples.script_errors}")
    if samples.script_errors:
        failures.append("script errors")
    for line in samples.summary:
        print("soak: | " + line)
    if samples.stalled:
        failures.append(f"coil printed no progress line for {STALL_SECONDS:.0f} s and was killed")
    if status != 0:
        failures.append(f"coil exited with status {status}")
        for line in errors:
            print("soak: stderr | " + line.rstrip("\n"))
    if failures:
        print("soak: FAIL: " + "; ".join(failures))
        return False
    print("soak: PASS")
    return True


def main():
    args = parse_args()
    samples = Samples()
    status, errors = run(args, samples)
    if args.samples:
        write_csv(args.samples, samples)
        print("soak: samples in " + args.samples)
    return 0 if judge(args, samples, status, errors) else 1


if __name__ == "__main__":
    sys.exit(main())
