-- The frame of love-frame/main.lua as LuaJIT runs fastest: plain arrays instead of a table a
-- bar. A bar is an index into the arrays of its slider and its scale; the routines are the same
-- coroutines in an array beside their due times, scanned the same way. The same work, counts and
-- output. A scale is written whether or not its value changed: nothing watches it here, and a test
-- before the write costs LuaJIT more than the write (a trace recorded on the first frame's path,
-- where every scale changes, leaves by a side exit on every bar of a still frame after it).
local WARM_FRAMES, MEASURED_FRAMES, FPS = 120, 1200, 120
local moving = os.getenv("VANTOR_PEER_MOVING") == "1"

function love.run()
  local sliderValue = {}
  local barSlider, barSx, barSy = {}, {}, {}
  local routineCo, routineDue = {}, {}
  local now, wakeups = 0, 0
  local bars, routines = 0, 0
  for g = 1, 100 do
    sliderValue[g] = 0.5
    for i = 0, 99 do
      bars = bars + 1
      barSlider[bars], barSx[bars], barSy[bars] = g, 1, 1
      if i % 10 == 0 then
        local co = coroutine.create(function()
          while true do
            coroutine.yield(50000)
            wakeups = wakeups + 1
          end
        end)
        local _, wait = coroutine.resume(co)
        routines = routines + 1
        routineCo[routines], routineDue[routines] = co, now + wait
      end
    end
  end

  local function input(f)
    for g = 1, #sliderValue do sliderValue[g] = 0.25 + 0.5 * ((f + g) % 2) end
  end
  local resume = coroutine.resume
  local function frame(f)
    now = math.floor(f * 1000000 / FPS)
    for i = 1, bars do
      local v = sliderValue[barSlider[i]]
      barSx[i], barSy[i] = v, v
    end
    for i = 1, routines do
      if routineDue[i] <= now then
        local _, wait = resume(routineCo[i])
        routineDue[i] = now + wait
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
  for i = 1, bars do barSx[i], barSy[i] = -1, -1 end
  local last = WARM_FRAMES + MEASURED_FRAMES + 1
  if moving then input(last) end
  frame(last)
  local followed = 0
  for i = 1, bars do
    local v = sliderValue[barSlider[i]]
    if barSx[i] == v and barSy[i] == v then followed = followed + 1 end
  end
  io.write(string.format("frame_us %.2f frames %d wakeups %d bars_followed %d\n", perFrame, MEASURED_FRAMES, woke, followed))
  return function() return 0 end
end
