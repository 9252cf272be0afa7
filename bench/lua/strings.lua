local n = 40000
local s = ""
for i = 1, n do
  s = s .. "ab"
end
print(s == s and 1 or 0)
