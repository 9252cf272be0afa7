s = ""
for i in range(40000):
    s = s + "ab"
print(1 if s == s else 0)
