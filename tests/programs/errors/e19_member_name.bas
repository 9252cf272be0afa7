y = 1
x = y.
' error: 19 at 2:7
