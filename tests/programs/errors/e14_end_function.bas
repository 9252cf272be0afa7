END FUNCTION
' error: 14 at 1:5
