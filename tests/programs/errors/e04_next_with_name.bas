FOR i = 1 TO 2
NEXT i
' error: 4 at 2:6
' error text: Unexpected text: i
