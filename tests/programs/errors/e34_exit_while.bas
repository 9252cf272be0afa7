FOR i = 1 TO 2
  EXIT WHILE
NEXT
' error: 34 at 2:8
