' WHILE tests its condition before every pass.
n = 0
total = 0
WHILE n < 5
  n = n + 1
  total = total + n
WEND
print(total)  ' expect: 15
WHILE 0
  print("never")
WEND
