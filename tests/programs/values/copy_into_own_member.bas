' A value copied into a member or item of itself: the member or item exists
' before the value is read, so the copy holds itself again one level down.
x = 5
x.m = x
print(x.m & "|" & x.m.m)  ' expect: 5|5
z = 5
z[1] = z
print(z[1] & "|" & z[1][1])  ' expect: 5|5
u = 5
k = 2
u[k] = u
print(u[k] & "|" & u[k][k])  ' expect: 5|5
v.m = 3
v.m.n = v.m
print(v.m.n & "|" & v.m.n.n)  ' expect: 3|3
g[1] = 4
g[1][2] = g[1]
print(g[1][2] & "|" & g[1][2][2])  ' expect: 4|4
' Through a BYREF parameter that names the container.
FUNCTION intoMember(c BYREF, s BYREF)
  c.m = s
END FUNCTION
FUNCTION intoItem(c BYREF, s BYREF)
  c[1] = s
END FUNCTION
a = 6
intoMember(a, a)
print(a.m & "|" & a.m.m)  ' expect: 6|6
b = 7
intoItem(b, b)
print(b[1] & "|" & b[1][1])  ' expect: 7|7
' A value that had members already is copied whole as before.
w = 8
w.n = 1
w.m = w
print(w.m & "|" & w.m.m & "|" & w.m.n)  ' expect: 8|8|1
