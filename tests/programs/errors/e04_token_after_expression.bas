x = 1 2
' error: 4 at 1:7
' error text: Unexpected text: 2
