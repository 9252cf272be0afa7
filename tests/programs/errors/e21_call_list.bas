print(1 2)
' error: 21 at 1:9
