' Counting loop with arithmetic.
n = 3000000
total = 0
FOR i = 1 TO n
  total = total + i * 3 % 7
NEXT
print(total)
