FUNCTION f(a,)
' error: 11 at 1:14
