IF 1
FOR i = 1 TO 2
ELSE
NEXT
END IF
' error: 31 at 3:1
