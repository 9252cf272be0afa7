THEN x = 1
' error: 18 at 1:1
