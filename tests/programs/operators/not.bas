' NOT applies to the operand that follows it, also after a binary operator.
a = 1
b = 0
print(NOT a)  ' expect: 0
print(NOT a AND b)  ' expect: 0
print(NOT b AND a)  ' expect: 1
print(a = NOT b)  ' expect: 1
print(b = NOT b)  ' expect: 0
print(a AND NOT b = 1)  ' expect: 1
print(a AND NOT b = 0)  ' expect: 0
print(not 0 or 0)  ' expect: 1
IF a = NOT b THEN
  print("equal")  ' expect: equal
END IF
