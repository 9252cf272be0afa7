local n = 1000000
local function sum3(a, b, c)
  return a + b + c
end
local function sum3ref(a, b, c)
  return a + b + c
end
local x = 2
local y = 3
local total = 0
for i = 1, n do
  total = total + sum3(i, x, y) + sum3ref(i, x, y)
end
print(total)
