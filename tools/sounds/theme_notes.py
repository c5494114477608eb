#!/usr/bin/env python3
"""Writes the note list of the background theme, one note a line:

    VOICE MIDI_NOTE START_SAMPLE LENGTH_SAMPLES VELOCITY

16 bars of 4/4 at 100 bpm in F major over I-vi-IV-V (F Dm Bb C), four
times round: a plain tune (bars 1-4), the tune again with a lift (5-8), a
higher middle with a bell doubling (9-12), and the return that ends on C so
the loop falls back into F at its start. Every time is a whole number of
samples, so the loop is exactly 16 bars long.
"""

RATE = 44100
BPM = 100
BEAT = RATE * 60 // BPM  # 26460 samples
BAR = 4 * BEAT
BARS = 16

# MIDI numbers.
F2, G2, A2, BB2, C3, D3, E3, F3, G3, A3, BB3 = 41, 43, 45, 46, 48, 50, 52, 53, 55, 57, 58
C4, D4, E4, F4, G4, A4, BB4 = 60, 62, 64, 65, 67, 69, 70
C5, D5, E5, F5, G5, A5, BB5, C6 = 72, 74, 76, 77, 79, 81, 82, 84

# Chords as the pad voices them (smooth voice-leading), the bass (root,
# then fifth) and the broken-chord pattern of the harp.
CHORDS = [
    {"pad": (F3, A3, C4), "bass": (F2, C3), "harp": (F3, C4, F4, A4)},  # F
    {"pad": (F3, A3, D4), "bass": (D3, A2), "harp": (D3, A3, D4, F4)},  # Dm
    {"pad": (F3, BB3, D4), "bass": (BB2, F2), "harp": (BB2, F3, BB3, D4)},  # Bb
    {"pad": (E3, G3, C4), "bass": (C3, G2), "harp": (C3, G3, C4, E4)},  # C
]

# The tune: per bar, (beat, length in beats, note).
TUNE = [
    # A
    [(0, 1, A4), (1, 1, C5), (2, 1.5, F5), (3.5, 0.5, E5)],
    [(0, 1.5, D5), (1.5, 0.5, C5), (2, 2, A4)],
    [(0, 1, BB4), (1, 1, D5), (2, 1, F5), (3, 1, D5)],
    [(0, 1.5, C5), (1.5, 0.5, D5), (2, 1, E5), (3, 1, G4)],
    # A with a lift
    [(0, 1, A4), (1, 1, C5), (2, 1, F5), (3, 1, A5)],
    [(0, 1, G5), (1, 0.5, F5), (1.5, 0.5, E5), (2, 2, D5)],
    [(0, 0.5, D5), (0.5, 0.5, C5), (1, 1, BB4), (2, 1, D5), (3, 1, F5)],
    [(0, 2, E5), (2, 1, G5), (3, 1, E5)],
    # B, higher
    [(0, 0.5, F5), (0.5, 0.5, E5), (1, 0.5, F5), (1.5, 0.5, A5), (2, 1.5, C6), (3.5, 0.5, A5)],
    [(0, 1, A5), (1, 1, F5), (2, 1, D5), (3, 1, F5)],
    [(0, 0.5, D5), (0.5, 0.5, F5), (1, 1, BB5), (2, 0.5, A5), (2.5, 0.5, G5), (3, 1, F5)],
    [(0, 1, E5), (1, 1, G5), (2, 2, C6)],
    # A, home, leading back to the start
    [(0, 1, A5), (1, 0.5, G5), (1.5, 0.5, F5), (2, 2, C5)],
    [(0, 1, D5), (1, 1, F5), (2, 1.5, A5), (3.5, 0.5, G5)],
    [(0, 1, F5), (1, 1, D5), (2, 1, BB4), (3, 1, D5)],
    [(0, 1, C5), (1, 0.5, D5), (1.5, 0.5, E5), (2, 1.5, G5), (3.5, 0.5, G4)],
]


def at(bar, beat):
    return bar * BAR + round(beat * BEAT)


def notes():
    for bar in range(BARS):
        chord = CHORDS[bar % 4]
        for beat, length, note in TUNE[bar]:
            accent = 100 if beat in (0, 2) else 88
            yield "marimba", note, at(bar, beat), round(length * BEAT), accent
            if 8 <= bar < 12:
                yield "bell", note + 12, at(bar, beat), round(length * BEAT), 70
        for note in chord["pad"]:
            yield "pad", note, at(bar, 0), BAR, 80
        root, fifth = chord["bass"]
        yield "bass", root, at(bar, 0), round(1.5 * BEAT), 100
        yield "bass", fifth, at(bar, 2), round(1.5 * BEAT), 85
        if bar >= 4:
            # Eighths up and down the chord: 1 2 3 4 3 2 3 4.
            for i, step in enumerate((0, 1, 2, 3, 2, 1, 2, 3)):
                yield ("harp", chord["harp"][step], at(bar, i / 2), BEAT // 2,
                       80 if i % 2 == 0 else 65)
        for i in range(4):
            # A soft shaker on every off-beat, a little stronger before 2 and 4.
            yield "shaker", 0, at(bar, i + 0.5), BEAT // 4, 90 if i % 2 == 0 else 70


def main():
    for voice, note, start, length, velocity in notes():
        assert 0 <= start < BARS * BAR
        print(voice, note, start, length, velocity)


if __name__ == "__main__":
    main()
