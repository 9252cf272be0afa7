' Members and items create themselves on first use and copy deeply.
p.x = 3
p.y = 4
print(p.x * p.x + p.y * p.y)
grid[1][2] = "b"
grid[1][1] = "a"
print(grid[1][1] & grid[1][2])
k = "key"
table[k] = 1
table["key"] = table[k] + 1
print(table["KEY"] & "," & table[k])
q = p
q.x = 100
print(p.x)
people[0].name = "Ann"
people[1].name = "Bob"
print(people[0].name & people[1].name)
list[1 + 1] = "two"
print(list[2])
plain = 1
print("[" & plain.here & "]")
' expect: 25
' expect: ab
' expect: ,2
' expect: 3
' expect: AnnBob
' expect: two
' expect: []
