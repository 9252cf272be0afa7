a = 1
b = 1
x = a NOT b
' error: 26 at 3:7
' error text: Binary operator expected but unary operator found: NOT
