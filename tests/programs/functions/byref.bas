' BYREF parameters are other names for the caller's storage; others are copies.
FUNCTION swap(a BYREF, b BYREF)
  t = a
  a = b
  b = t
END FUNCTION
FUNCTION bump(n)
  n = n + 1
  bump = n
END FUNCTION
FUNCTION incRef(n BYREF)
  n = n + 1
  incRef = n
END FUNCTION
FUNCTION setMember(r BYREF)
  r.name = "set"
END FUNCTION
x = 1
y = 2
swap(x, y)
print(x & y)  ' expect: 21
v = 10
print(bump(v))  ' expect: 11
print(v)  ' expect: 10
rec.name = "old"
setMember(rec)
print(rec.name)  ' expect: set
' A variable argument is passed as a reference even without BYREF: the
' callee binds a copy, so the caller's value stays.
arr[1] = 5
print(bump(arr[1]))  ' expect: 6
print(arr[1])  ' expect: 5
' A literal given to BYREF is a fresh value at every call.
FOR i = 1 TO 2
  print(incRef(41))  ' expect: 42
                     ' expect: 42
NEXT
