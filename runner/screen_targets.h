// The pictures the player bots and the screen watch look for: what a child
// sees as "something to do here" on each screen.
#pragma once

#include <initializer_list>

namespace vz::runner::targets {

// A tool the player may use now: 10, or 20 for a switch that may be turned
// off.
inline constexpr auto kUsableTags = {10, 20};
// Buttons that close a popup: the alert's close, the title's "no", the
// promotion popups' close.
inline constexpr auto kCloseButtons = {"BT_Close.png", "web_close.png", "BT_No.png"};
inline constexpr auto kNextButtons = {"BT_Level_Next.png", "BT_Camera.png"};
inline constexpr auto kPlayButtons = {"play_btn.png"};
inline constexpr auto kHintHands = {"Indication_Hand.png", "Indication_Hand_Anim_1.png",
                                    "Indication_Hand_Anim_2.png"};
// The arrow over a knob that says: turn it.
inline constexpr auto kTurnHints = {"FP_screen7_oven_switch_alert_indication.png"};
// Level 5: the plate the dish is served on, and the bowl that is eaten.
inline constexpr auto kServingPlate = {"screen5_plate.png"};
inline constexpr auto kServedBowl = {"screen3_bowl_back.png"};
// The last screen: its poster and the buttons the bot uses there.
inline constexpr auto kPoster = {"whiteFrame.png"};
inline constexpr auto kShareButton = {"BT_Share.png"};
inline constexpr auto kHomeButton = {"BT_Home.png"};

}  // namespace vz::runner::targets
