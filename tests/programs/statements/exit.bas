' EXIT leaves the nearest enclosing loop of its kind, also from inside IF.
FOR i = 1 TO 10
  IF i = 3 THEN
    EXIT FOR
  END IF
NEXT
print(i)  ' expect: 3
n = 0
WHILE 1
  n = n + 1
  FOR j = 1 TO 100
    IF j = 2 THEN
      EXIT WHILE
    END IF
  NEXT
WEND
print(n & " " & j)  ' expect: 1 2
FUNCTION firstAbove(limit)
  firstAbove = -1
  FOR k = 1 TO 100
    IF k * k > limit THEN
      firstAbove = k
      EXIT FUNCTION
    END IF
  NEXT
END FUNCTION
print(firstAbove(50))  ' expect: 8
