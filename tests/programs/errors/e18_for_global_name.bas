FOR $1 = 1 TO 2
NEXT
' error: 18 at 1:5
