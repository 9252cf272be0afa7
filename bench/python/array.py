n = 300000
a = []
for i in range(n):
    a.append(i * 2)
total = 0
for i in range(n):
    total = total + a[i]
print(total)
