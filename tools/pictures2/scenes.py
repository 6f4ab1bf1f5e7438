"""Scenes for compose.py: moments of Levels 2 to 5 laid out from their tables.

Positions are those of the game on a 768 x 1024 screen (all scale factors 1).
"""
from compose import Node, frame, hand, tap_hand


def area(x0, y0, x1, y1):
    """An outlined area of the screen (a range the code clamps a finger to)."""
    return Node(None, ((x0 + x1) / 2, (y0 + y1) / 2), size=(x1 - x0, y1 - y0), box=True)


# Level 2 ---------------------------------------------------------------------------

def stove():
    return Node("screen1_stove.png", (242, 421)).add(
        Node("screen1_stove_1.png", (170, 170), opacity=0),
        Node("screen1_stove_2.png", (170, 170)),
        Node("screen1_stove_3.png", (211, 88), rot=-90),
        Node("mixer_wire.png", (54, 261), anchor=(1, 0.5), z=-1))


def pan(contents=(), front=True):
    back = Node("screen2_pan_back.png", (187, 560), z=2)
    back.add(*contents)
    nodes = [back, Node("web_close.png", (244, 589), z=-10, box=True, opacity=0)]
    if front:
        nodes.append(Node("screen2_pan_frant.png", (187, 560), z=5))
    return nodes


def layer(pic, pos, opacity=1.0):
    return Node(pic, pos, opacity=opacity)


def fix_stove(nodes):
    """The stove's children sit at its centre: use the stove's real size."""
    return nodes


def l2_base(contents=()):
    return frame() + [stove()] + pan(contents)


def l2_step1():
    plate = Node("screen2_plate.png", (600, 499), z=7, box=True).add(
        Node("screen2_plate_butter.png", (100, 50)))
    return l2_base() + [plate, hand((602, 617), 210)]


def l2_butter_drop():
    plate = Node("screen2_plate.png", (399, 671), rot=-50, z=7).add(
        Node("screen2_plate_butter.png", (-53, 77)))
    butter = Node("screen2_pan_butter_ani0.png", (297, 104), rot=-50)
    return l2_base([butter]) + [plate]


def l2_butter_in():
    return l2_base([Node("screen2_pan_butter_ani3.png", (248, 82))]) + [tap_hand((290, 305))]


MILK = [Node("screen2_pan_butter_ani5.png", (248, 82)), layer("screen2_pan_milk.png", (247, 83))]
FLOUR = MILK + [layer("screen2_pan_flour.png", (247, 83))]
PEPPER = FLOUR + [layer("screen2_pan_pepper.png", (254, 84))]
SALT = PEPPER + [layer("screen2_pan_salt.png", (254, 89))]
MUSTARD = SALT + [layer("screen2_pan_mustares_sauce.png", (243, 84))]


def pour(pic, pos, rot, contents, extra=()):
    tool = Node(pic, pos, rot=rot, z=7, box=True).add(*extra)
    return l2_base(contents) + [tool, hand((240, 705), 210)]


def l2_milk():
    return pour("screen2_milk_1.png", (352, 696), -60, MILK)


def l2_flour():
    return pour("screen2_flour_1.png", (418, 710), -60, FLOUR)


def l2_pepper():
    return pour("screen2_pepper_2.png", (406, 716), -120, PEPPER)


def l2_mustard():
    stream = Node("screen2_musterd_ani_plist_1.png", (0, 289), rot=100, z=-1)
    return pour("screen2_musterd_bottle.png", (425, 703), -100, MUSTARD, [stream])


def at_rest(pic, pos, hint):
    return lambda: l2_base(MILK) + [Node(pic, pos, z=7, box=True), hand(hint, 210)]


def l2_stir():
    stirrer = Node("screen2_stair.png", (265, 649), z=4, box=True)
    return (l2_base([Node("screen2_pan_mix_ani_1.png", (248, 82))]) +
            [stirrer, hand((230, 687), 180), area(176, 599, 350, 686)])


def l2_stir_edges():
    nodes = l2_base([Node("screen2_pan_mix_ani_3.png", (248, 82))])
    for pos in ((176, 599), (350, 686)):
        nodes.append(Node("screen2_stair.png", pos, z=4, box=True, opacity=0.6))
    return nodes + [area(176, 599, 350, 686)]


def l2_cheese_plate():
    plate = Node("screen2_plate.png", (600, 499), z=7)
    cheese = Node("screen2_plate_cheese.png", (597, 521), z=8, box=True)
    grater = Node("screen2_greter.png", (245, 667), z=7)
    return (l2_base([Node("screen2_pan_mix_ani_4.png", (248, 82))]) +
            [plate, cheese, grater, hand((592, 661), 210)])


def l2_grate():
    grater = Node("screen2_greter.png", (245, 667), z=7).add(
        Node("screen2_plate_cheese.png", (48, 131), scale=0.8))
    low = Node("screen2_greter.png", (245, 667), z=7, opacity=0).add(
        Node("screen2_plate_cheese.png", (48, 49), scale=0.8, opacity=0.5))
    contents = [Node("screen2_pan_mix_ani_4.png", (248, 82)),
                Node("screen2_pan_cheese.png", (243, 100), scale=0.5)]
    return (l2_base(contents) + [Node("screen2_plate.png", (600, 499), z=7), grater, low,
                                 hand((134, 696), 180), hand((240, 742), 210)])


def l2_done():
    return l2_base([Node("screen2_pan_mix_ani_1.png", (248, 82)),
                    Node("screen2_pan_cheese_ani_2.png", (248, 82))])


SCENES = [
    ("l2_1_butter_hint", "L2 step 1: butter plate and its hint", l2_step1),
    ("l2_2_butter_drop", "L2 drop: plate tipped, butter hand-over", l2_butter_drop),
    ("l2_3_knob", "L2 step 2: butter melting, knob tap hint", l2_butter_in),
    ("l2_4_milk", "L2 milk pours at (352,696) -60", l2_milk),
    ("l2_5_flour", "L2 flour pours at (418,710) -60", l2_flour),
    ("l2_6_pepper", "L2 pepper shakes at (406,716) -120", l2_pepper),
    ("l2_7_mustard", "L2 mustard pours at (425,703) -100", l2_mustard),
    ("l2_8_rest_milk", "L2 milk at rest + hint", at_rest("screen2_milk.png", (592, 595), (591, 771))),
    ("l2_8_rest_flour", "L2 flour at rest + hint", at_rest("screen2_flour.png", (630, 583), (625, 766))),
    ("l2_8_rest_pepper", "L2 pepper at rest + hint", at_rest("screen2_pepper.png", (609, 574), (602, 744))),
    ("l2_8_rest_mustard", "L2 mustard at rest + hint",
     at_rest("screen2_musterd_bottle_shadow.png", (625, 622), (621, 834))),
    ("l2_9_stir", "L2 step 8: stirring, box and target", l2_stir),
    ("l2_9_stir_edges", "L2 stirrer at the corners of its box", l2_stir_edges),
    ("l2_a_cheese", "L2 step 9: cheese on the plate + hint", l2_cheese_plate),
    ("l2_b_grate", "L2 step 9: grating range 49..131 + hint", l2_grate),
    ("l2_c_done", "L2 done: cheese sauce", l2_done),
]
