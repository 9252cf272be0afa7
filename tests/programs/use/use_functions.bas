' A used file's functions, "$" globals and main code join the program where USE stands.
print("before")  ' expect: before
USE "parts/mathlib.bas"  ' expect: mathlib loaded
print(square(7))  ' expect: 49
print($greeting)  ' expect: hi
print(helperLocal)  ' expect: 5
' The same file used twice without a cycle is allowed.
USE "parts/mathlib.bas"  ' expect: mathlib loaded
