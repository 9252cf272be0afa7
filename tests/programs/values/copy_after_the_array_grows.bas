' Items at sparse keys, walked by a copy, then a read that makes the array part
' take them: every later copy and comparison must see the items as they are.
FOR k = 1 TO 20
  p[k * 3] = k
NEXT
q = p
x = p[51]
r = p
print(r[48] & " " & r[51] & " " & r[54] & " " & r[57] & " " & r[60])
print(Equal(p, q))
' expect: 16 17 18 19 20
' expect: 1
