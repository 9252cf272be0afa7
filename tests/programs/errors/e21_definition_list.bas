FUNCTION f(a b)
' error: 21 at 1:14
