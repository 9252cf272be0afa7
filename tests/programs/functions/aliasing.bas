' Texts grown and numbers worked out in place must never reach another name of
' the value: a copy, a BYREF parameter's caller, an item key, a member's owner.
FUNCTION growRef(s BYREF)
  s = s & "b"
  growRef = s
END FUNCTION
FUNCTION grow(s)
  s = s & "b"
  grow = s
END FUNCTION
FUNCTION addRef(n BYREF)
  n = n + 1
  addRef = n * 10
END FUNCTION
a = "a"
b = a
b = b & "c"
print(a & "," & b)  ' expect: a,ac
x = "x"
print(growRef(x) & "," & x)  ' expect: xb,xb
y = "y"
print(grow(y) & "," & y)  ' expect: yb,y
z = "z"
print(grow(z) & grow(z) & z)  ' expect: zbzbz
s = "s"
s = s & s
s = s & s
print(s)  ' expect: ssss
r.t = "r"
q = r
q.t = q.t & "!"
print(r.t & q.t)  ' expect: rr!
k = "k"
list[k] = 1
k = k & "z"
print(list["k"] & list["kz"] & k)  ' expect: 1kz
n = 5
m = n
m = m + 1
print(n & m & addRef(n) & n)  ' expect: 56606
w = "w"
w.v = "v"
w = w & "+"
print(w & "[" & w.v & "]")  ' expect: w+[]
