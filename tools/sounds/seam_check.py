#!/usr/bin/env python3
"""Checks that loops repeat without a click.

Decodes each loop, lays it after itself and measures the join the player
hears when it repeats (the seam) against ordinary points inside the clip:

  step   the jump from one sample to the next
  edge   the largest second difference within 1 ms (clicks live here)
  level  the loudness change across the point, 10 ms either side (dB)

The ordinary points are every millisecond of the clip, so every note
onset and every noisy moment is among them. The seam passes when no measure
is more than 5 % worse than at the worst ordinary point, and its step is no
bigger than what the clip does 999 times in 1000. With --bar, the clip must
also be a whole number of bars long.
"""

import argparse
import math
import subprocess
import sys
from array import array

RATE = 44100


def decode(path):
    raw = subprocess.run(
        ["sox", "-V1", path, "-t", "raw", "-e", "floating-point", "-b", "32",
         "-c", "1", "-r", str(RATE), "-"],
        check=True, capture_output=True).stdout
    samples = array("f")
    samples.frombytes(raw)
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def step(y, p):
    return abs(y[p] - y[p - 1])


def edge(y, p):
    half = RATE // 1000
    return max(abs(y[n + 1] - 2 * y[n] + y[n - 1])
               for n in range(p - half, p + half))


class Level:
    """Loudness change across a point, from running sums of squares."""

    def __init__(self, y):
        self.sums = array("d", [0.0])
        total = 0.0
        for v in y:
            total += v * v
            self.sums.append(total)

    def rms(self, start, end):
        return math.sqrt(max(self.sums[end] - self.sums[start], 0.0) /
                         (end - start))

    def __call__(self, y, p):
        width = RATE // 100
        before = max(self.rms(p - width, p), 1e-6)
        after = max(self.rms(p, p + width), 1e-6)
        return abs(20 * math.log10(after / before))


TOLERANCE = 1.05


def check(path, bar):
    x = decode(path)
    n = len(x)
    problems = []
    if bar:
        bar_samples = round(bar * RATE)
        if n % bar_samples:
            problems.append(f"{n} samples is not a whole number of "
                            f"{bar_samples}-sample bars")
    margin = RATE // 50
    points = range(margin, n - margin, RATE // 1000)
    y = x + x
    measures = (("step", step), ("edge", edge), ("level", Level(y)))
    deltas = sorted(abs(x[i] - x[i - 1]) for i in range(1, n))
    step_p999 = deltas[int(0.999 * (len(deltas) - 1))]

    report = []
    for name, measure in measures:
        seam = measure(y, n)
        worst = max(measure(y, p) for p in points)
        report.append(f"{name} {seam:.4f} (inside: worst {worst:.4f})")
        if seam > TOLERANCE * worst:
            problems.append(f"{name} at the seam is worse than anywhere inside")
    if step(y, n) > TOLERANCE * step_p999:
        problems.append("the seam's step is an outlier")
    verdict = "ok" if not problems else "FAIL: " + "; ".join(problems)
    print(f"{path}: {n} samples; " + ", ".join(report) + f" -> {verdict}")
    return not problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bar", type=float, default=0.0,
                        help="bar length in seconds (music)")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    results = [check(path, args.bar) for path in args.files]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
