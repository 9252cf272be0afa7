zeta()
alpha()
' error: 16 at 2:1
' error text: Function is not defined: alpha
