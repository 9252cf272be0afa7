print(1) x
' error: 4 at 1:10
