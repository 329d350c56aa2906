-- 100 sliders, 10,000 bars that copy their slider's value into their scale every frame, and
-- 1,000 coroutines that wait 0.05 s in a loop, on a clock that advances 1/120 s a frame in
-- integer microseconds as the headless simulator's does. VANTOR_PEER_LAYOUT picks how the bars
-- are kept: "tables" (a table a bar, tables.lua) or "arrays" (plain arrays, arrays.lua, LuaJIT's
-- fastest). With VANTOR_PEER_MOVING=1 every slider moves every frame; the input that moves them
-- is timed apart and left out of the frame's figure.
-- Prints the mean cost of a frame and what it did, for the benchmark to check: the frames timed,
-- the wake-ups in them, and the bars whose scale followed their slider in a last frame after
-- every scale was spoiled.
local WARM_FRAMES, MEASURED_FRAMES, FPS = 120, 1200, 120
local moving = os.getenv("VANTOR_PEER_MOVING") == "1"
local layout = os.getenv("VANTOR_PEER_LAYOUT") or "tables"

function love.run()
  local bars = require(layout).new(100, 100, 10, 50000)
  local function frame(f)
    bars.frame(math.floor(f * 1000000 / FPS))
  end

  local timer = love.timer.getTime
  for f = 1, WARM_FRAMES do
    if moving then bars.input(f) end
    frame(f)
  end
  bars.wakeups = 0
  local inputSeconds, started = 0, timer()
  for f = WARM_FRAMES + 1, WARM_FRAMES + MEASURED_FRAMES do
    if moving then
      local t = timer()
      bars.input(f)
      inputSeconds = inputSeconds + (timer() - t)
    end
    frame(f)
  end
  local perFrame = (timer() - started - inputSeconds) / MEASURED_FRAMES * 1e6
  local woke = bars.wakeups
  bars.spoil()
  local last = WARM_FRAMES + MEASURED_FRAMES + 1
  if moving then bars.input(last) end
  frame(last)
  io.write(string.format("frame_us %.2f frames %d wakeups %d bars_followed %d\n", perFrame, MEASURED_FRAMES, woke, bars.followed()))
  return function() return 0 end
end
