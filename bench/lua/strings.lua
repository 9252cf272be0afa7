local s = ""
for i = 1, 40000 do
  s = s .. "ab"
end
print(s == s and 1 or 0)
