"""The suspect figure's rig: where every slot hangs, in world units (y up).

The root's origin is the centre of the hip line (where the legs meet the hips).
Each sprite's pivot (the origin of its viewBox) is the point named in PIVOT, and
its slot object sits exactly on that point, so any skin, hair, top, bottom and
accessory combine without per-part offsets.
"""

PPU = 100.0  # SVG user units per world unit

# Leg slot height by leg type: the leg sprite's pivot is the centre of the soles.
LEG_Y = {"LONG": -4.4, "MID": -3.3, "SHORT": -1.75}
LEG_LEN_SVG = {k: round(-v * PPU) for k, v in LEG_Y.items()}

HIP_LINE = (0.0, 0.0)
SHOULDER_R = (-0.74, 1.6)   # the figure's own right arm hangs on the viewer's left
SHOULDER_L = (0.74, 1.6)
NECK_BASE = (0.0, 1.72)
HEAD_JOINT = (0.0, 2.02)    # the chin / top of the neck; head tilts turn here
HEAD_CENTRE = (0.0, 0.92)   # inside "Head": centre of the face
BROW_R = (-0.38, 0.30)      # inside "Face"
BROW_L = (0.38, 0.30)

# Slot -> (object path in the prefab, parent-local position, sorting order, pivot description)
SLOTS = [
    ("crLeg", "Leg", (0.0, LEG_Y["MID"]), 10, "centre of the soles"),
    ("crHip", "Hip", HIP_LINE, 20, "centre of the hip line (root origin)"),
    ("crArmR", "Upper/ArmR", SHOULDER_R, 30, "right shoulder joint"),
    ("crArmL", "Upper/ArmL", SHOULDER_L, 31, "left shoulder joint"),
    ("crNeck", "Upper/Neck", NECK_BASE, 35, "neck base (collar centre)"),
    ("crBody", "Upper/Body", HIP_LINE, 40, "centre of the hip line"),
    ("accNeck", "Upper/NeckItem", NECK_BASE, 50, "neck base (collar centre)"),
    ("accBag", "Upper/Bag", HIP_LINE, 55, "centre of the hip line"),
    ("crEar", "Upper/Head/Ear", HEAD_CENTRE, 60, "head centre"),
    ("crFace", "Upper/Head/Face", HEAD_CENTRE, 62, "head centre"),
    ("accMus", "Upper/Head/Mus", HEAD_CENTRE, 66, "head centre"),
    ("crHair", "Upper/Head/Hair", HEAD_CENTRE, 70, "head centre"),
    ("accEyeWear", "Upper/Head/EyeWear", HEAD_CENTRE, 74, "head centre"),
    ("accHat", "Upper/Head/Hat", HEAD_CENTRE, 80, "head centre"),
]
EYEBROW_ORDER = 64  # above the face, below moustache and hair


def svg_xy(world_xy):
    """World offset (y up) to SVG offset (y down)."""
    return (world_xy[0] * PPU, -world_xy[1] * PPU)
