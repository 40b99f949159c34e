"""Makes the game's MP3s from content/sounds/recipes.py with sox; skips sounds whose recipe is unchanged.

usage: build_sounds.py AUDIO_OUT_DIR RECIPE_STATE_DIR
"""
import hashlib
import os
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))
from sounds.recipes import SOUNDS, RATE, EFFECT_KBPS, MUSIC_KBPS  # noqa: E402


def sox(*args):
    subprocess.run(["sox", "-q", *args], check=True)


def make_layer(segments, folder, index):
    parts = []
    for i, chain in enumerate(segments):
        part = os.path.join(folder, "l%d_%d.wav" % (index, i))
        # synthesised at 44.1 kHz (the pluck needs it) with headroom for the resampling to RATE
        sox("-r", "44100", "-c", "1", "-n", "-r", str(RATE), "-b", "16", part, *shlex.split(chain), "gain", "-3")
        parts.append(part)
    layer = os.path.join(folder, "l%d.wav" % index)
    sox(*parts, layer) if len(parts) > 1 else os.replace(parts[0], layer)
    return layer


def make_sound(name, sound, out_dir):
    with tempfile.TemporaryDirectory() as folder:
        layers = [make_layer(segments, folder, i) for i, segments in enumerate(sound.layers)]
        mixed = os.path.join(folder, "mix.wav")
        sox("-m", *layers, mixed) if len(layers) > 1 else os.replace(layers[0], mixed)
        kbps = MUSIC_KBPS if sound.music else EFFECT_KBPS
        sox(mixed, "-C", str(kbps), os.path.join(out_dir, name + ".mp3"), *shlex.split(sound.post))


def recipe_digest(sound):
    return hashlib.sha256(repr(sound).encode()).hexdigest()


def main():
    out_dir, state_dir = sys.argv[1:3]
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(state_dir, exist_ok=True)

    def build(item):
        name, sound = item
        state = os.path.join(state_dir, name + ".recipe")
        digest = recipe_digest(sound)
        if os.path.exists(os.path.join(out_dir, name + ".mp3")) and os.path.exists(state) \
                and open(state).read() == digest:
            return
        make_sound(name, sound, out_dir)
        with open(state, "w") as f:
            f.write(digest)
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        list(pool.map(build, SOUNDS.items()))


if __name__ == "__main__":
    main()
