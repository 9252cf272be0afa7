' A value copied into a member or item of itself, directly and through a BYREF name.
FUNCTION into(c BYREF, s BYREF)
  c.m = s
  c[1] = s
END FUNCTION
x = 5
x.m = x
Print(x.m & "|" & x.m.m)
z = 5
z[1] = z
Print(z[1] & "|" & z[1][1])
a = 6
into(a, a)
Print(a.m.m & "|" & a[1][1])
