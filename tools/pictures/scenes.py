"""Fake screens made from the levels' and screens' layout tables, to check
where things land (compose.py draws them; magenta crosses mark points that
must be hit: hint fingertips, targets)."""

from compose import Placed as P


def level1_base(flame=0.0, water=0.0, macaroni=0.0, boiled=0.0):
    bg = P("bg.png", 384, 512)
    table = P("table.png", 384, 319)
    stove = P("screen1_stove.png", 242, 421)
    items = [bg, table,
             P("mixer_wire.png", 54, 261, anchor=(1, 0.5), parent=stove), stove,
             P("screen1_stove_3.png", 212, 88, parent=stove, rot=0 if flame else -90),
             P("screen1_stove_1.png", 209, 141, parent=stove, opacity=flame),
             P("screen1_stove_2.png", 209, 141, parent=stove)]
    pan = P("screen1_pan_back.png", 211, 312, parent=stove)
    items += [pan,
              P("screen1_vuzezadod.png", 177, 110, parent=pan, scale=macaroni,
                opacity=1 - boiled),
              P("screen1_boil_vuzezadod.png", 177, 110, parent=pan, opacity=boiled),
              P("screen1_water.png", 178, 111, parent=pan, opacity=water),
              P("screen1_pan_frant.png", 178, 111, parent=pan)]
    return items


def menu_bar(next_shown=False):
    items = [P("BT_Menu.png", 68, 950), P("BT_Level_MoreApps.png", 710, 950),
             P("block_portraint.png", 384, 50)]
    if next_shown:
        items.append(P("BT_Level_Next.png", 710, 830))
    return items


def level1_step1():
    return (level1_base() + [P("screen1_jug_1.png", 615, 512, scale=0.85),
                             P("Indication_Hand.png", 585, 645, scale=0.7, rot=210)]
            + menu_bar())


def level1_drag_jug():
    # The jug held just where it starts to pour: its centre at the lower right
    # corner of the trigger area, with the hint pointing at the pot.
    return (level1_base() + [P("screen1_jug_2.png", 414, 556, scale=0.85),
                             P("Indication_Hand.png", 245, 750, scale=0.7, rot=180)]
            + menu_bar())


def level1_pour():
    return (level1_base(water=0.6) + [P("screen1_jug_3.png", 390, 775, scale=0.85, rot=-60)]
            + menu_bar())


def level1_knob():
    return (level1_base(water=1.0) + [P("Indication_Hand_Anim_1.png", 290, 305)] + menu_bar())


def level1_packet():
    return (level1_base(flame=1.0, water=1.0)
            + [P("screen1_macroni_packet.png", 615, 470),
               P("Indication_Hand.png", 585, 645, scale=0.7, rot=210)] + menu_bar())


def level1_packet_pour():
    return (level1_base(flame=1.0, water=1.0, macaroni=0.7)
            + [P("screen1_macroni_packet_2.png", 385, 825, rot=-60)] + menu_bar())


def level1_boil():
    frame = P("progress_bar.png", 668, 512)
    return (level1_base(flame=1.0, water=0.5, macaroni=1.0, boiled=0.5)
            + [frame, P("progress_bar1.png", 48, 220, parent=frame)] + menu_bar())


def level1_done():
    return level1_base(boiled=1.0, macaroni=1.0) + menu_bar(next_shown=True)


# Points: hint fingertips (pointer: 52 px along its direction at scale 0.7;
# tap hand: (-45, +63) from its centre), the pot's target centre, the knob.
SCENES = {
    "level1_1_jug": (level1_step1, [(559, 600), (255, 695)]),
    "level1_2_drag_jug": (level1_drag_jug, [(245, 698), (255, 695)]),
    "level1_3_pour": (level1_pour, []),
    "level1_4_knob": (level1_knob, [(245, 368)]),
    "level1_5_packet": (level1_packet, [(559, 600)]),
    "level1_6_packet_pour": (level1_packet_pour, []),
    "level1_7_boil": (level1_boil, []),
    "level1_8_done": (level1_done, []),
}
