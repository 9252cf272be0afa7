PROGRAM
' error: 38 at 1:8
