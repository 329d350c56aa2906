-- The bars as a table each, holding its slider and its scale; the routines as a table each,
-- holding its coroutine and its due time.
local newRoutine = require("routine")
local M = {}

function M.new(groups, barsPerGroup, barsPerRoutine, wait)
  local self = { wakeups = 0 }
  local sliders, bars, routines = {}, {}, {}
  for g = 1, groups do
    local slider = { value = 0.5 }
    sliders[g] = slider
    for i = 0, barsPerGroup - 1 do
      bars[#bars + 1] = { slider = slider, sx = 1, sy = 1 }
      if i % barsPerRoutine == 0 then
        local co, due = newRoutine(self, wait)
        routines[#routines + 1] = { co = co, due = due }
      end
    end
  end

  function self.input(f)
    for g = 1, #sliders do sliders[g].value = 0.25 + 0.5 * ((f + g) % 2) end
  end
  function self.frame(now)
    for i = 1, #bars do
      local b = bars[i]
      local v = b.slider.value
      b.sx, b.sy = v, v
    end
    for i = 1, #routines do
      local r = routines[i]
      if r.due <= now then
        local _, w = coroutine.resume(r.co)
        r.due = now + w
      end
    end
  end
  function self.spoil()
    for i = 1, #bars do bars[i].sx, bars[i].sy = -1, -1 end
  end
  function self.followed()
    local n = 0
    for i = 1, #bars do
      local b = bars[i]
      if b.sx == b.slider.value and b.sy == b.slider.value then n = n + 1 end
    end
    return n
  end
  return self
end

return M
