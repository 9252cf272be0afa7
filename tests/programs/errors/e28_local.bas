x = y
' error: 28 at 1:5
' error text: Uninitialized local variable: y
