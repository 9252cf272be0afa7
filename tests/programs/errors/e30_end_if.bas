END IF
' error: 30 at 1:5
