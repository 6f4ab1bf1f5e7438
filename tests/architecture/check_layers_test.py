#!/usr/bin/env python3
"""The layer check on small scratch trees: each case is one include that must
pass or fail, so an upward include cannot slip through a blind spot of the
check. Usage: check_layers_test.py (prints the failed cases)
"""
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_layers  # noqa: E402

# (file, the header it includes, whether the check takes it)
CASES = [
    ("engine/scene/node.cpp", "engine/render/renderer.h", True),
    ("engine/render/renderer.cpp", "engine/scene/node.h", False),
    ("engine/event/event_dispatcher.cpp", "engine/scene/node.h", False),
    ("engine/base/log.cpp", "engine/platform/files.h", False),
    ("engine/action/tween.h", "engine/scene/node.h", False),
    ("engine/action/action_target.h", "engine/render/drawable.h", True),
    ("engine/audio/sdl_mixer/mix.cpp", "engine/audio/audio.h", True),
    ("engine/net/http.cpp", "engine/audio/audio.h", True),
    ("engine/render/x.cpp", "engine/shiny/thing.h", False),
    ("engine/render/x.cpp", "game/app/globals.h", False),
    ("game/app/screen_manager.cpp", "game/screen_registry.h", False),
    ("game/screen_registry.cpp", "game/levels/vizedavere_level1.h", True),
    ("game/frame/screen_frame.cpp", "game/promo/popup_end.h", True),
    ("game/promo/popup_end.cpp", "game/frame/screen_frame.h", False),
    ("game/promo/ring_alert.cpp", "game/alerts/ring_alert_extra.h", False),
    ("game/levels/vizedavere_level2.cpp", "game/levels/vizedavere_level1.h", False),
    ("game/levels/cooking_level.cpp", "launch/game_loop.h", False),
    ("launch/game_loop.cpp", "runner/options.h", False),
]


def passes(file, header):
    with tempfile.TemporaryDirectory() as scratch:
        root = pathlib.Path(scratch)
        for d in ("engine", "game", "launch"):
            (root / d).mkdir()
        path = root / file
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(f'#include "{header}"\n')
        return not list(check_layers.problems(root))


def main():
    failed = [(f, h, ok) for f, h, ok in CASES if passes(f, h) != ok]
    for f, h, ok in failed:
        print(f"{f} including {h}: expected the check to {'take' if ok else 'refuse'} it")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
