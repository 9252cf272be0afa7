x = f(1, 2)

FUNCTION f(a)
END FUNCTION
' error: 7 at 1:5
' error text: Function is defined with a different number of parameters: FUNCTION f(a)
