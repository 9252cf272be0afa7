x = (1
' error: 2 at 1:7
