-- 100 sliders, 10,000 tables that copy their slider's value into their scale every frame, and
-- 1,000 coroutines that wait 0.05 s in a loop, on a clock that advances 1/120 s a frame as the
-- headless simulator's does. Prints the mean cost of a frame.
local WARM_FRAMES, MEASURED_FRAMES, DT = 120, 1200, 1 / 120

function love.run()
  local bars, routines = {}, {}
  local now = 0
  for g = 1, 100 do
    local slider = { value = 0.5 }
    for i = 0, 99 do
      bars[#bars + 1] = { slider = slider, sx = 1, sy = 1 }
      if i % 10 == 0 then
        local co = coroutine.create(function()
          while true do coroutine.yield(0.05) end
        end)
        local _, wait = coroutine.resume(co)
        routines[#routines + 1] = { co = co, due = now + wait }
      end
    end
  end

  local function frame()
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
    now = now + DT
  end

  for _ = 1, WARM_FRAMES do frame() end
  local started = love.timer.getTime()
  for _ = 1, MEASURED_FRAMES do frame() end
  local perFrame = (love.timer.getTime() - started) / MEASURED_FRAMES * 1e6
  io.write(string.format("frame_us %.1f\n", perFrame))
  return function() return 0 end
end
