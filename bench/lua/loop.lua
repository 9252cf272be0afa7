local n = 3000000
local total = 0
for i = 1, n do
  total = total + i * 3 % 7
end
print(total)
