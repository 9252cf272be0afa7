x = 1
FUNCTION f()
  f = x
END FUNCTION
' error: 28 at 3:7
