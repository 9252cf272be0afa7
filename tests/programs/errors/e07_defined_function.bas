FUNCTION g(a)
END FUNCTION
g(1, 2)
' error: 7 at 3:1
' error text: Function is defined with a different number of parameters: FUNCTION g(a)
