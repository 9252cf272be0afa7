FUNCTION f
' error: 20 at 1:11
