-- conf.lua -- the memory probe runs without a window or any module it does not use.
function love.conf(t)
  t.identity = "peer-love-memory"
  t.window = false
  for _, m in ipairs({"audio", "sound", "joystick", "physics", "video", "touch", "window", "graphics"}) do
    t.modules[m] = false
  end
end
