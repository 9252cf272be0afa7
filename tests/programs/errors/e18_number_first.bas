123 = 4
' error: 18 at 1:1
