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


def title_screen():
    items = [P("splash_bg.png", 384, 512), P("splash_table.png", 384, 267),
             P("title.png", 389, 760)]
    spots = [(180, 323), (588, 306), (634, 455), (154, 478)]
    items += [P(f"food_{i + 1}.png", x, y) for i, (x, y) in enumerate(spots)]
    play = P("play_btn.png", 406, 483)
    items += [play, P("play_btn1.png", 87, 174 / 4, anchor=(0.5, 0), parent=play),
              P("BT_Sound.png", 700, 70), P("BT_Level_MoreApps.png", 68, 70),
              P("BT_Rateus_splash.png", 690, 955), P("BT_info.png", 384, 70)]
    badge = P("web_New_Game_Frame.png", 80, 920)
    items += [P("web_rays.png", 70, 80, parent=badge), P("web_new_game_icon.png", 70, 93,
                                                         scale=1.0784314, parent=badge), badge]
    return items


def loading_screen():
    back = P("loading_bar_back.png", 384, 265)
    return [P("loading_bg.png", 384, 512), P("loading_rays.png", 384, 675),
            P("loading_title.png", 384, 675), back,
            P("loadnig_line_inside.png", 243, 23, sx=0.6, sy=1, parent=back)]


def level_backdrop():
    return [P("bg.png", 384, 512), P("table.png", 384, 319), P("black_screen.png", 384, 512,
                                                              opacity=180 / 255)]


def story_popup():
    board = P("mac_story_board.png", 384, 512)
    return level_backdrop() + [board, P("mac_story_1.png", 330, 290, parent=board)]


def exit_level():
    alert = P("Alert_Exit.png", 384, 512)
    return level_backdrop() + [alert, P("BT_Close.png", 404, 350, parent=alert),
                               P("BT_Exit_No_now.png", 131, 65, parent=alert),
                               P("BT_Exit_Rateus.png", 311, 65, parent=alert)]


def exit_title():
    alert = P("Alert_Exit2.png", 384, 512)
    return level_backdrop() + [alert, P("BT_No.png", 311, 65, parent=alert),
                               P("BT_YES.png", 131, 65, parent=alert)]


def social():
    alert = P("social_media_alert.png", 384, 512)
    return level_backdrop() + [alert] + [
        P(n, x, y, parent=alert) for n, x, y in (
            ("BT_facebook.png", 101, 195), ("BT_twitter.png", 221, 195),
            ("BT_youtube.png", 341, 195), ("privacy.png", 221, 70), ("privacy1.png", 221, 70),
            ("BT_Close.png", 408, 351))]


def poster():
    p = P("web_posterPortrait.png", 384, 512)
    return level_backdrop() + [p, P("web_close.png", 655, 885, parent=p)]


def more_games():
    frame = P("web_moregameAlert1.png", 384, 512)
    items = level_backdrop() + [frame]
    # 16 boxes, 8 rows; the first rows of the scroll area (920 high) show.
    inner_h = 8 * 128
    for i in range(16):
        x = 192 if i % 2 == 0 else 560
        y = inner_h - 60 - (i // 2) * 128 - (inner_h - 920) + 18
        if y < 18 + 50:
            continue
        box = P("game_box1.png", x, y, parent=frame)
        items += [box, P("web_icon.png", 59, 59.5, parent=box)]
    items += [P("web_alert_upper1.png", 376, 512, parent=frame),
              P("web_close.png", 704, 987, parent=frame)]
    return items


def last_screen():
    frame = P("whiteFrame.png", 384, 512, scale=0.95)
    return [P("bg.png", 384, 512), P("food_1.png", 384, 512, scale=3.2), frame,
            P("title.png", 384, 780, scale=0.75, parent=frame)] + [
        P(n, x, 60) for n, x in (("BT_Level_MoreApps.png", 204), ("BT_Home.png", 324),
                                 ("BT_Share.png", 444), ("BT_Rate.png", 564))]


SCENES.update({
    "screens_1_title": (title_screen, []),
    "screens_2_loading": (loading_screen, []),
    "screens_3_story": (story_popup, []),
    "screens_4_exit_level": (exit_level, []),
    "screens_5_exit_title": (exit_title, []),
    "screens_6_social": (social, []),
    "screens_7_poster": (poster, []),
    "screens_8_more_games": (more_games, []),
    "screens_9_last": (last_screen, []),
})
