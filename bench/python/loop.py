n = 3000000
total = 0
for i in range(1, n + 1):
    total = total + i * 3 % 7
print(total)
