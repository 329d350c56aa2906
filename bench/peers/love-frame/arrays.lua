-- The bars as LuaJIT runs fastest: plain arrays instead of a table a bar. A bar is an index into
-- the arrays of its slider and its scale; the routines are the same coroutines in an array beside
-- their due times, scanned the same way. A scale is written whether or not its value changed:
-- nothing watches it here, and a test before the write costs LuaJIT more than the write (a trace
-- recorded on the first frame's path, where every scale changes, leaves by a side exit on every
-- bar of a still frame after it).
local newRoutine = require("routine")
local M = {}

function M.new(groups, barsPerGroup, barsPerRoutine, wait)
  local self = { wakeups = 0 }
  local sliderValue = {}
  local barSlider, barSx, barSy = {}, {}, {}
  local routineCo, routineDue = {}, {}
  local bars, routines = 0, 0
  for g = 1, groups do
    sliderValue[g] = 0.5
    for i = 0, barsPerGroup - 1 do
      bars = bars + 1
      barSlider[bars], barSx[bars], barSy[bars] = g, 1, 1
      if i % barsPerRoutine == 0 then
        local co, due = newRoutine(self, wait)
        routines = routines + 1
        routineCo[routines], routineDue[routines] = co, due
      end
    end
  end

  local resume = coroutine.resume
  function self.input(f)
    for g = 1, groups do sliderValue[g] = 0.25 + 0.5 * ((f + g) % 2) end
  end
  function self.frame(now)
    for i = 1, bars do
      local v = sliderValue[barSlider[i]]
      barSx[i], barSy[i] = v, v
    end
    for i = 1, routines do
      if routineDue[i] <= now then
        local _, w = resume(routineCo[i])
        routineDue[i] = now + w
      end
    end
  end
  function self.spoil()
    for i = 1, bars do barSx[i], barSy[i] = -1, -1 end
  end
  function self.followed()
    local n = 0
    for i = 1, bars do
      local v = sliderValue[barSlider[i]]
      if barSx[i] == v and barSy[i] == v then n = n + 1 end
    end
    return n
  end
  return self
end

return M
