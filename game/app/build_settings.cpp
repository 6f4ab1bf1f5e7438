namespace vz_game_placeholder {}
