USE
' error: 44 at 1:4
