"""Sound recipes: every effect and music track the game plays, as sox synthesis.

A sound is one or more layers mixed together; a layer is a run of segments played one after
another; a segment is the effect chain of one `sox -n out.wav ...` call (synth plus shaping).
`post` shapes the mixed result. Edit a recipe and rebuild: only that sound is made again.
"""
from typing import NamedTuple

RATE = 22050
EFFECT_KBPS = 40
MUSIC_KBPS = 48


class Sound(NamedTuple):
    layers: list
    post: str = ""
    music: bool = False


def tone(seconds, wave, frequency, tail=None):
    """One note: wave is a sox synth type, frequency a note name, hertz or a sweep like 200-400."""
    tail = seconds * 0.8 if tail is None else tail
    return "synth %g %s %s fade 0.005 %g %g" % (seconds, wave, frequency, seconds, tail)


def rest(seconds):
    return "synth %g sine 100 vol 0" % seconds


def melody(notes, beat, wave="pluck"):
    """Notes separated by spaces, '-' for a rest; each lasts one beat."""
    return [rest(beat) if n == "-" else tone(beat, wave, n, beat * 0.9) for n in notes.split()]


BG_BEAT = 0.3  # 100 beats a minute in eighths; 32 beats make the 9.6 s loop
BG_TUNE = ("A4 C5 E5 C5 B4 D5 G#4 B4 A4 C5 E5 A5 G5 E5 C5 - "
           "F4 A4 C5 A4 E4 G#4 B4 G#4 A4 C5 E5 C5 B4 G#4 E4 -")
BG_BASS = "A2 A2 G#2 G#2 F2 F2 E2 E2"

SOUNDS = {
    # music (loops)
    "bg": Sound([melody(BG_TUNE, BG_BEAT),
                 [tone(BG_BEAT * 4, "triangle", n, 0.3) + " vol 0.7" for n in BG_BASS.split()],
                 [tone(9.6, "sine", "A1", 0.01) + " tremolo 0.5 40 vol 0.35"]],
                post="reverb 40 50 60 gain -n -3", music=True),
    "splash": Sound([[tone(4.8, "sine", n, 0.01) + " tremolo 0.8 50 vol 0.5"] for n in ("A3", "C4", "E4")]
                    + [melody("- E6 - - A6 - - C7 - - E6 - - B6 - - -", 0.3, "sine")],
                    post="reverb 60 50 80 gain -n -4", music=True),
    # the bird's actions
    "prejump": Sound([[tone(0.1, "sine", "220-480")]], "gain -n -8"),
    "jump": Sound([[tone(0.22, "sine", "300-900")], [tone(0.22, "pinknoise", "") + " highpass 1500"]],
                  "gain -n -6"),
    "postjump": Sound([[tone(0.12, "sine", "140-55")]], "gain -n -4"),
    "preslide": Sound([[tone(0.12, "pinknoise", "") + " lowpass 2000"]], "gain -n -10"),
    "slide": Sound([[tone(0.3, "brownnoise", "") + " highpass 600 tremolo 30 40"]], "gain -n -7"),
    "postslide": Sound([[tone(0.1, "sine", "320-640")]], "gain -n -9"),
    "preflick": Sound([[tone(0.15, "sine", "400-1000") + " tremolo 40 60"]], "gain -n -9"),
    "flick": Sound([[tone(0.25, "sine", "1500-3200") + " tremolo 25 70"],
                    [tone(0.25, "square", "750-1600") + " vol 0.2"]], "reverb 30 gain -n -6"),
    "postflick": Sound([[tone(0.18, "sine", "2400-1200")]], "reverb 30 gain -n -12"),
    # hits, scoring and the end of a game
    "ghost": Sound([[tone(0.8, "sine", "380-720", 0.5) + " tremolo 6 60",
                     tone(0.4, "sine", "720-330", 0.35)]], "gain -6 reverb 70 gain -n -4"),
    "zombie_roar": Sound([[tone(0.7, "sawtooth", "95-70") + " tremolo 18 80 overdrive 20"],
                          [tone(0.7, "brownnoise", "") + " lowpass 500 vol 0.6"]], "lowpass 1400 gain -n -6"),
    "bang": Sound([[tone(0.35, "brownnoise", "", 0.3) + " lowpass 900"], [tone(0.3, "sine", "150-40")]],
                  "gain -n -4"),
    "score": Sound([[tone(0.25, "pluck", "E6")]], "gain -n -6"),
    "levelup": Sound([melody("C5 E5 G5 C6", 0.09, "square") + [tone(0.3, "square", "C6")]],
                     "lowpass 3000 reverb 30 gain -n -7"),
    "end": Sound([melody("E4 C4", 0.22, "square") + [tone(0.6, "square", "A3")]],
                 "lowpass 1800 gain -6 reverb 50 gain -n -6"),
    # menus
    "button_pressed": Sound([[tone(0.06, "sine", "1200", 0.05)]], "gain -n -8"),
    "menu_pressed": Sound([[tone(0.05, "square", "660", 0.03), tone(0.06, "square", "880", 0.05)]],
                          "lowpass 2500 gain -n -10"),
}
