y = 1
x = y[1
' error: 23 at 2:8
