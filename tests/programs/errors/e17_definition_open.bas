FUNCTION f(
' error: 17 at 1:12
