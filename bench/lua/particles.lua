local n = 10000
local particles = {}
for i = 0, n - 1 do
  particles[i + 1] = { x = i % 640, y = i % 480, dx = i % 7 - 3, dy = i % 5 - 2 }
end
for frame = 1, 50 do
  for _, p in ipairs(particles) do
    p.x = p.x + p.dx
    p.y = p.y + p.dy
    if p.x < 0 or p.x > 640 then
      p.dx = -p.dx
    end
    if p.y < 0 or p.y > 480 then
      p.dy = -p.dy
    end
  end
end
local sum = 0
for _, p in ipairs(particles) do
  sum = sum + p.x + p.y
end
print(sum)
