-- An empty project: it quits in its first frame.
function love.update(dt)
  love.event.quit()
end
