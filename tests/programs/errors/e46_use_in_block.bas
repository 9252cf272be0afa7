FOR i = 1 TO 2
  USE "x.bas"
NEXT
' error: 46 at 2:3
