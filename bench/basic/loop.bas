' Counting loop with arithmetic.
total = 0
FOR i = 1 TO 3000000
  total = total + i * 3 % 7
NEXT
print(total)
