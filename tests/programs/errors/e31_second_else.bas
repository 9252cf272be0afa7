IF 1
ELSE
ELSE
END IF
' error: 31 at 3:1
