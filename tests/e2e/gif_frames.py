"""Pillow's view of a GIF the program saved, for the scenarios' checks."""
from PIL import Image


def rgb_frames(path):
    """Every frame of the animation at PATH as Pillow composes it, in RGB."""
    anim = Image.open(path)
    frames = []
    try:
        while True:
            frames.append(anim.convert("RGB").copy())
            anim.seek(anim.tell() + 1)
    except EOFError:
        pass
    return anim.size, frames
