' Reading and writing one member in a loop.
n = 1000000
p.x = 0
FOR i = 1 TO n
  p.x = p.x + 1
NEXT
print(p.x)
