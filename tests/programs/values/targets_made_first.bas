' An assignment makes its target before it works out the value: a member or item that the
' value reads under another spelling or key is the target's, made as the target spells it.
g[1].X = g[1].x + 1
print(g[1].x)
' expect: 1
k1 = 1.00000000001
k2 = 1
a[k1] = a[k2] + 5
print(a[k2])
' expect: 5
Total = total + 2
print(TOTAL)
' expect: 2
p.Name = p.NAME & "b"
print(p.name)
' expect: b
