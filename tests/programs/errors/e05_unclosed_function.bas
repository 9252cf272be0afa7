' error: 5 at 4:1
FUNCTION f()
