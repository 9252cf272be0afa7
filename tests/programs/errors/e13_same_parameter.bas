FUNCTION f(a, A)
' error: 13 at 1:15
' error text: Function parameters cannot have the same name: A
