x = (1 2)
' error: 22 at 1:8
