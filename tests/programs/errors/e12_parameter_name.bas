FUNCTION f(1)
' error: 12 at 1:12
