-- 100 sliders, 10,000 tables that copy their slider's value into their scale every frame, and 1,000 coroutines that wait
-- 0.05 s in a loop, on a clock that advances 1/120 s a frame in integer microseconds as the
-- headless simulator's does. With VANTOR_PEER_MOVING=1 every slider moves every frame; the input
-- that moves them is timed apart and left out of the frame's figure.
-- Prints the mean cost of a frame and what it did, for the benchmark to check: the frames timed,
-- the wake-ups in them, and the bars whose scale followed their slider in a last frame after
-- every scale was spoiled.
local WARM_FRAMES, MEASURED_FRAMES, FPS = 120, 1200, 120
local moving = os.getenv("VANTOR_PEER_MOVING") == "1"

function love.run()
  local sliders, bars, routines = {}, {}, {}
  local now, wakeups = 0, 0
  for g = 1, 100 do
    local slider = { value = 0.5 }
    sliders[g] = slider
    for i = 0, 99 do
      bars[#bars + 1] = { slider = slider, sx = 1, sy = 1 }
      if i % 10 == 0 then
        local co = coroutine.create(function()
          while true do
            coroutine.yield(50000)
            wakeups = wakeups + 1
          end
        end)
        local _, wait = coroutine.resume(co)
        routines[#routines + 1] = { co = co, due = now + wait }
      end
    end
  end

  local function input(f)
    for g = 1, #sliders do sliders[g].value = 0.25 + 0.5 * ((f + g) % 2) end
  end
  local function frame(f)
    now = math.floor(f * 1000000 / FPS)
    for i = 1, #bars do
      local b = bars[i]
      local v = b.slider.value
      b.sx, b.sy = v, v
    end
    for i = 1, #routines do
      local r = routines[i]
      if r.due <= now then
        local _, wait = coroutine.resume(r.co)
        r.due = now + wait
      end
    end
  end

  local timer = love.timer.getTime
  for f = 1, WARM_FRAMES do
    if moving then input(f) end
    frame(f)
  end
  wakeups = 0
  local inputSeconds, started = 0, timer()
  for f = WARM_FRAMES + 1, WARM_FRAMES + MEASURED_FRAMES do
    if moving then
      local t = timer()
      input(f)
      inputSeconds = inputSeconds + (timer() - t)
    end
    frame(f)
  end
  local perFrame = (timer() - started - inputSeconds) / MEASURED_FRAMES * 1e6
  local woke = wakeups
  for i = 1, #bars do bars[i].sx, bars[i].sy = -1, -1 end
  local last = WARM_FRAMES + MEASURED_FRAMES + 1
  if moving then input(last) end
  frame(last)
  local followed = 0
  for i = 1, #bars do
    local b = bars[i]
    if b.sx == b.slider.value and b.sy == b.slider.value then followed = followed + 1 end
  end
  io.write(string.format("frame_us %.2f frames %d wakeups %d bars_followed %d\n", perFrame, MEASURED_FRAMES, woke, followed))
  return function() return 0 end
end
