FOR i 1 TO 2
' error: 27 at 1:5
