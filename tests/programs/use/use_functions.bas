' A used file's functions, "$" globals and main code join the program where USE stands.
print("before")
USE "parts/mathlib.bas"
print(square(7))
print($greeting)
print(helperLocal)
' The same file used twice without a cycle is allowed.
USE "parts/mathlib.bas"
' expect: before
' expect: mathlib loaded
' expect: 49
' expect: hi
' expect: 5
' expect: mathlib loaded
