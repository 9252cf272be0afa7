n = 40000
s = ""
for i in range(n):
    s = s + "ab"
print(1 if s == s else 0)
