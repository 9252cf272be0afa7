local n = 1000000
local p = { x = 0 }
for i = 1, n do
  p.x = p.x + 1
end
print(p.x)
