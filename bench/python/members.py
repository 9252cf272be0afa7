class Point:
    pass


n = 1000000
p = Point()
p.x = 0
for i in range(n):
    p.x = p.x + 1
print(p.x)
