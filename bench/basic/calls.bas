' Calls with arguments: a function of three parameters called by value, and one
' whose parameters are BYREF, in a loop.
n = 1000000
FUNCTION sum3(a, b, c)
  sum3 = a + b + c
END FUNCTION
FUNCTION sum3ref(a BYREF, b BYREF, c BYREF)
  sum3ref = a + b + c
END FUNCTION
x = 2
y = 3
total = 0
FOR i = 1 TO n
  total = total + sum3(i, x, y) + sum3ref(i, x, y)
NEXT
print(total)
