print(,1)
' error: 4 at 1:7
