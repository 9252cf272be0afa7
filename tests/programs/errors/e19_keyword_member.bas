y = 1
x = y.if
' error: 19 at 2:7
