FOR IF = 1 TO 2
' error: 28 at 1:5
