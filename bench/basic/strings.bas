' Building a long string one piece at a time.
n = 40000
s = ""
FOR i = 1 TO n
  s = s & "ab"
NEXT
print(s = s)
