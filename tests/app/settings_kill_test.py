#!/usr/bin/env python3
"""Kills the game with SIGKILL while it writes its settings, many times over,
and checks after every kill that the settings file holds, for every key,
either the value it had before the write in flight or the value being written:
never a broken or empty file. Each new start must also clear away the
temporary files that the killed games left behind.

    settings_kill_test.py GAME [KILLS]
"""
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time

KEYS = ["Consent", "ConsentSet", "MusicVolume", "SoundVolume"]


def settings_file(folder):
    return os.path.join(folder, "settings.json")


def read_values(folder):
    with open(settings_file(folder), "rb") as f:
        text = f.read()
    if not text:
        raise AssertionError("the settings file is empty")
    doc = json.loads(text)  # a broken file fails here
    if not isinstance(doc, dict):
        raise AssertionError(f"the settings file holds no object: {text!r}")
    return doc


def one_run(game, folder, start, rng):
    """Starts the game, writes values start, start+1, ... until it is killed;
    returns (last value whose write was answered, value in flight)."""
    proc = subprocess.Popen(
        [game, "--headless", "--automation", "--prefs", folder],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
        env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    # The first answer shows the game is up; the kill then comes at a random
    # moment among the writes.
    delay = rng.uniform(0.0, 0.25)
    answered, in_flight = start - 1, start - 1
    killer = None
    value = start
    try:
        while True:
            line = json.dumps({"cmd": "settings", "set": {k: value for k in KEYS}}) + "\n"
            in_flight = value
            proc.stdin.write(line.encode())
            proc.stdin.flush()
            reply = proc.stdout.readline()
            if not reply:
                break  # killed
            if not json.loads(reply).get("ok"):
                raise AssertionError(f"the game refused a settings write: {reply!r}")
            answered = value
            value += 1
            if killer is None:
                killer = threading.Timer(delay, lambda: proc.send_signal(signal.SIGKILL))
                killer.start()
    except BrokenPipeError:
        pass
    finally:
        if killer:
            killer.join()
        proc.kill()
        proc.wait(timeout=30)
    return answered, in_flight


def main():
    game = sys.argv[1]
    kills = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    rng = random.Random(int(os.environ.get("KILL_SEED", "1")))
    folder = tempfile.mkdtemp(prefix="frosting-kill-")
    # Earlier values, against which a lost write would show.
    answered = 0
    intact = 0
    for i in range(kills):
        answered, in_flight = one_run(game, folder, answered + 1, rng)
        if not os.path.exists(settings_file(folder)):
            if answered == 0:
                continue  # killed before the first write: nothing to keep yet
            raise AssertionError(f"kill {i + 1}: the settings file is gone")
        values = read_values(folder)
        for k in KEYS:
            # Keys are written one after another, so each is either the last
            # answered value or the one in flight.
            if values.get(k) not in (answered, in_flight):
                raise AssertionError(
                    f"kill {i + 1}: {k} = {values.get(k)!r}, expected {answered} or {in_flight}")
        answered = max(v for v in values.values())
        intact += 1
    orphans = len([n for n in os.listdir(folder) if n.endswith(".tmp")])
    # A last start with nothing written clears the killed games' temporaries.
    proc = subprocess.run([game, "--headless", "--frames", "2", "--prefs", folder],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                          env=dict(os.environ, SDL_AUDIODRIVER="dummy"), timeout=60)
    if proc.returncode != 0:
        raise AssertionError(f"the game did not start after the kills: {proc.returncode}")
    leftovers = [n for n in os.listdir(folder) if n.endswith(".tmp")]
    if leftovers:
        raise AssertionError(f"temporary files left after a start: {leftovers}")
    print(f"{kills} kills, settings intact after {intact} with writes, the last value {answered}; "
          f"{orphans} temporary file(s) of the last kill cleared at the next start")
    for n in os.listdir(folder):
        os.remove(os.path.join(folder, n))
    os.rmdir(folder)


if __name__ == "__main__":
    main()
