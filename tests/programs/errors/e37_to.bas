FOR i = 1 UNTIL 5
NEXT
' error: 37 at 1:11
