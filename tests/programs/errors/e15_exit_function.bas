EXIT FUNCTION
' error: 15 at 1:6
