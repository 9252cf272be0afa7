' NOT applies to the operand that follows it, also after a binary operator.
a = 1
b = 0
print(NOT a)
print(NOT a AND b)
print(NOT b AND a)
print(a = NOT b)
print(b = NOT b)
print(a AND NOT b = 1)
print(a AND NOT b = 0)
print(not 0 or 0)
IF a = NOT b THEN
  print("equal")
END IF
' expect: 0
' expect: 0
' expect: 1
' expect: 1
' expect: 0
' expect: 1
' expect: 0
' expect: 1
' expect: equal
