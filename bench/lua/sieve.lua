local n = 100000
local flags = {}
for i = 2, n do
  flags[i] = 1
end
local count = 0
for i = 2, n do
  if flags[i] == 1 then
    count = count + 1
    for j = i * i, n, i do
      flags[j] = 0
    end
  end
end
print(count)
