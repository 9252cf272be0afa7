' Filling and summing a large array of items.
n = 300000
FOR i = 0 TO n - 1
  a[i] = i * 2
NEXT
sum = 0
FOR i = 0 TO n - 1
  sum = sum + a[i]
NEXT
print(sum)
