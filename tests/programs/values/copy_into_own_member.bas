' A value copied into a member or item of itself: the member or item exists
' before the value is read, so the copy holds itself again one level down.
x = 5
x.m = x
print(x.m & "|" & x.m.m)
z = 5
z[1] = z
print(z[1] & "|" & z[1][1])
u = 5
k = 2
u[k] = u
print(u[k] & "|" & u[k][k])
v.m = 3
v.m.n = v.m
print(v.m.n & "|" & v.m.n.n)
g[1] = 4
g[1][2] = g[1]
print(g[1][2] & "|" & g[1][2][2])
' Through a BYREF parameter that names the container.
FUNCTION intoMember(c BYREF, s BYREF)
  c.m = s
END FUNCTION
FUNCTION intoItem(c BYREF, s BYREF)
  c[1] = s
END FUNCTION
a = 6
intoMember(a, a)
print(a.m & "|" & a.m.m)
b = 7
intoItem(b, b)
print(b[1] & "|" & b[1][1])
' A value that had members already is copied whole as before.
w = 8
w.n = 1
w.m = w
print(w.m & "|" & w.m.m & "|" & w.m.n)
' expect: 5|5
' expect: 5|5
' expect: 5|5
' expect: 3|3
' expect: 4|4
' expect: 6|6
' expect: 7|7
' expect: 8|8|1
