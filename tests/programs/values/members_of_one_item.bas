' Members of one item read and set one after the other, where the item the key
' names may change between them, or where another item was found in between.
' A BYREF key that names a member: setting that member moves the key to
' another item, which the next line must find.
FUNCTION bump(p BYREF, k BYREF)
  p[k].x = p[k].x + 1
  p[k].y = p[k].x * 10
END FUNCTION
r[1].x = 1
r[1].y = 0
r[2].x = 5
bump(r, r[1].x)
print(r[1].x & " " & r[1].y & " " & r[2].y)  ' expect: 2 0 50
' A BYREF key that names a member which is only read, some of them made by
' the reading: the key and the item stay.
FUNCTION readAll(p BYREF, k BYREF)
  readAll = p[k].x + p[k].w + p[k].z + p[k].x
END FUNCTION
s[1].x = 1
s[1].z = 7
print(readAll(s, s[1].x) & " " & s[1].x)  ' expect: 9 1
' A loop test reads its item again after the body read another.
count = 0
q[1].n = 5
q[0].n = 0
WHILE q[0].n < 3
  q[0].n = q[0].n + 1
  count = count + q[1].n
WEND
print(count)  ' expect: 15
