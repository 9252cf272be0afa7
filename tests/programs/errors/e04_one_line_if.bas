x = 1
IF x THEN y = 1
' error: 4 at 2:11
