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
        Node("screen1_stove_1.png", (209, 141), opacity=0),
        Node("screen1_stove_2.png", (209, 141)),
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


# Level 3 ---------------------------------------------------------------------------

def big_bowl(layers, pos=(365, 423), z=0, scale=1.0):
    return Node("screen3_bowl_back.png", pos, scale, z=z).add(
        *[Node(pic, (138, 98), opacity=o) for pic, o in layers],
        Node("screen3_bowl_frant.png", (138, 98)))


def small_bowl(pos, rot, fill="screen3_cream.png", back="screen3_cream_bowl_back.png",
               stream=None, box=False):
    b = Node(back, pos, rot=rot, box=box).add(
        Node(fill, (75, 60)), Node("screen3_cream_bowl_frant.png", (75, 50)))
    if stream:
        b.add(Node(stream, (50, 70), anchor=(1, 1), rot=30))
    return b


def l3_targets():
    return [Node("detect_hotizontal.png", (365, 560), scale=(1, 1.5), z=11, box=True, opacity=0)]


def l3_step1():
    return (frame() + l3_targets() + [big_bowl([("screen3_bowl_mecronies.png", 1)]),
                                      small_bowl((600, 540), 0, box=True), hand((560, 640), 180)])


def l3_drag():
    det = Node("detectSpr_img.png", (470, 640), scale=2, z=11, box=True, opacity=0)
    return (frame() + l3_targets() + [big_bowl([("screen3_bowl_mecronies.png", 1)]),
                                      small_bowl((470, 640), 0, back="screen3_cream_bowl_back_1.png"),
                                      det, hand((345, 605), 180)])


def l3_pour():
    return (frame() + [big_bowl([("screen3_bowl_mecronies.png", 1), ("screen3_cream_ani_1.png", 1)]),
                       small_bowl((440, 620), -30, back="screen3_cream_bowl_back_1.png",
                                  stream="screen3_cream_plist_1.png")])


def l3_spoon_hint():
    return (frame() + [big_bowl([("screen3_bowl_mecronies.png", 1), ("screen3_cream_ani_3.png", 1)]),
                       Node("screen3_spoon.png", (615, 515), z=7, box=True), hand((670, 625), 180)])


def l3_mix():
    target = Node("web_close.png", (360, 465), z=-10, box=True, opacity=0)
    nodes = frame() + [big_bowl([("screen3_bowl_mecronies_mix_ani_2.png", 1)]), target]
    for pos in ((309, 471), (505, 541)):
        nodes.append(Node("screen3_spoon1.png", pos, z=7, box=True, opacity=0.75))
    return nodes + [area(309, 471, 505, 541)]


def l3_crumbs():
    return (frame() + [big_bowl([("screen3_bowl_mecronies_mix_ani_4.png", 1),
                                 ("screen3_bowl_breadcrumbs.png", 0.6)]),
                       small_bowl((460, 575), -30, fill="screen3_breadcrumbs.png",
                                  back="screen3_cream_bowl_back_1.png")])


SCENES += [
    ("l3_1_hint", "L3 step 1: cream bowl and hint, drop area", l3_step1),
    ("l3_2_drag", "L3 cream bowl held, detector meets the area", l3_drag),
    ("l3_3_pour", "L3 cream pours at (440,620) -30", l3_pour),
    ("l3_4_spoon", "L3 step 2: spoon and its hint", l3_spoon_hint),
    ("l3_5_mix", "L3 mixing: spoon at the corners of its box", l3_mix),
    ("l3_6_crumbs", "L3 step 3: crumbs tip at (460,575) -30", l3_crumbs),
]


# Level 4 ---------------------------------------------------------------------------

def baked_bowl(pos, scale, stage=1, z=0, box=False):
    return Node("screen3_bowl_back.png", pos, scale, z=z, box=box).add(
        Node(f"screen4_bowl_mecronies_back_ani_{stage}.png", (138, 98), z=38),
        Node("screen3_bowl_frant.png", (138, 98), z=38))


def oven(door_open=False, inside=None, glow=False, on=False, dial_rot=0, hands=(), out=None):
    o = Node("screen4_oven.png", (360, 545)).add(
        Node("screen4_oven_10.png", (60, 378), rot=dial_rot),
        Node("screen4_oven_11.png", (60, 281), rot=dial_rot),
        Node("screen4_oven_1.png" if on else "screen4_oven_2.png", (65, 450), z=1),
        Node("screen4_oven_4.png" if on else "screen4_oven_3.png", (70, 500), z=1),
        Node("screen4_oven_6.png", (316, 305), z=1, opacity=1 if door_open else 0))
    if inside:
        o.add(baked_bowl((365, 320), 0.85, inside, z=1))
    closed = Node("screen4_oven_7.png", (316, 290), z=8, opacity=0 if door_open else 1)
    if glow:
        closed.add(Node("screen4_oven_5.png", (270, 340), z=-1))
    o.add(closed)
    open_zone = Node("screen4_oven_7.png", (316, 370), 0.35, z=8, opacity=0, box="open" in hands)
    close_zone = Node("screen4_oven_6.png", (316, 156), 0.35, z=8, opacity=0, box="close" in hands)
    if "open" in hands:
        open_zone.add(Node("Indication_Hand_Anim_1.png", (630, 410), 3.0))
    if "close" in hands:
        close_zone.add(Node("Indication_Hand_Anim_1.png", (630, 110), 3.0))
    o.add(open_zone, close_zone)
    if out:
        o.add(baked_bowl(out, 1.0, 4, z=10))
    return o


def l4_open_hint():
    return frame() + [oven(hands=("open",)), baked_bowl((242, 310), 1.0)]


def l4_bowl_hint():
    target = Node("web_close.png", (360, 645), z=-10, box=True, opacity=0)
    return frame() + [oven(door_open=True), baked_bowl((242, 310), 1.0, box=True), target,
                      hand((242, 445), 210), hand((320, 725), 210)]


def l4_close_hint():
    return frame() + [oven(door_open=True, inside=1, hands=("close",))]


def l4_baking():
    return frame() + [oven(inside=3, glow=True, on=True, dial_rot=90), hand((100, 770), 210)]


def l4_panel():
    layer = [Node("black_screen.png", (384, 512), opacity=150 / 255),
             Node("screen4_oven_12.png", (384, 512)),
             Node("screen4_oven_13.png", (260, 525), rot=100),
             Node("screen4_oven_14.png", (503, 525)),
             Node("FP_screen7_oven_switch_alert_indication.png", (260, 575), opacity=0.5),
             Node("FP_screen7_oven_switch_alert_indication.png", (503, 575))]
    return frame() + [oven(inside=1)] + [Node(None, (0, 0), z=10, children=layer, size=(0, 0),
                                              anchor=(0, 0))]


def l4_take_out():
    return frame() + [oven(door_open=True, out=(300, 50), hands=("open",)),
                      Node("BT_Level_Next.png", (710, 830), z=15)]


def l4_taken_out():
    return frame() + [oven(door_open=True, out=(570, 50)), Node("BT_Level_Next.png", (710, 830), z=15)]


SCENES += [
    ("l4_1_open", "L4 step 1: open hint (tap zone in red)", l4_open_hint),
    ("l4_2_bowl", "L4 step 2: bowl, its hint, target, drop hint", l4_bowl_hint),
    ("l4_3_close", "L4 step 3: close hint (tap zone in red)", l4_close_hint),
    ("l4_4_panel", "L4 step 3: control panel, knob 1 at 100 deg", l4_panel),
    ("l4_5_bake", "L4 baking: glow, switch hint", l4_baking),
    ("l4_6_out", "L4 step 6: bowl out at (300,50) of the oven", l4_take_out),
    ("l4_7_out", "L4 end: bowl at (570,50) of the oven", l4_taken_out),
]


# Level 5 ---------------------------------------------------------------------------

def l5_served(eaten=False):
    def build():
        bowl_node = Node("screen3_bowl_back.png", (386, 434), z=3, box=True).add(
            Node("screen4_bowl_mecronies_back_ani_4.png", (138, 98), opacity=0 if eaten else 1),
            Node("screen3_bowl_frant.png", (138, 98)))
        prompt = Node("BT_tap_to_eat.png", (384, 590), z=14).add(
            Node("BT_tap_to_eat_rays.png", (190, 60), z=-1))
        nodes = [Node("bg.png", (384, 512)), Node("table.png", (384, 319)),
                 Node("screen5_plate.png", (384, 400), z=3), bowl_node]
        if eaten:
            nodes += [Node("eating.png", (330, 470), 1.65), Node("BT_Camera.png", (710, 830), z=15)]
        else:
            nodes.append(prompt)
        return nodes
    return build


SCENES += [
    ("l5_1_served", "L5: served, TAP TO EAT", l5_served()),
    ("l5_2_eaten", "L5: bowl empty, bite brush, camera", l5_served(True)),
]
