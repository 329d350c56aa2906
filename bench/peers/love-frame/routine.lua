-- A routine as both layouts keep it: a coroutine that waits `wait` microseconds in a loop and
-- counts its wake-ups in counter.wakeups. Returns it, begun, and the time its first wait is due.
return function(counter, wait)
  local co = coroutine.create(function()
    while true do
      coroutine.yield(wait)
      counter.wakeups = counter.wakeups + 1
    end
  end)
  local _, due = coroutine.resume(co)
  return co, due
end
