ELSE
' error: 31 at 1:1
