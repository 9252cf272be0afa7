x 5
' error: 27 at 1:3
