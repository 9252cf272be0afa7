FUNCTION f(a
' error: 21 at 1:13
