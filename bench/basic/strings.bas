' Building a long string one piece at a time.
s = ""
FOR i = 1 TO 40000
  s = s & "ab"
NEXT
print(s = s)
