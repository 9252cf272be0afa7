FOR i = 1 TO 3 BY 2
NEXT
' error: 4 at 1:16
