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
print(x & y)
v = 10
print(bump(v))
print(v)
rec.name = "old"
setMember(rec)
print(rec.name)
' A variable argument is passed as a reference even without BYREF: the
' callee binds a copy, so the caller's value stays.
arr[1] = 5
print(bump(arr[1]))
print(arr[1])
' A literal given to BYREF is a fresh value at every call.
FOR i = 1 TO 2
  print(incRef(41))
NEXT
' expect: 21
' expect: 11
' expect: 10
' expect: set
' expect: 6
' expect: 5
' expect: 42
' expect: 42
