EXIT
' error: 4 at 1:5
