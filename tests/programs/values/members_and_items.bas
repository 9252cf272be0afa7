' Members and items create themselves on first use and copy deeply.
p.x = 3
p.y = 4
print(p.x * p.x + p.y * p.y)  ' expect: 25
grid[1][2] = "b"
grid[1][1] = "a"
print(grid[1][1] & grid[1][2])  ' expect: ab
k = "key"
table[k] = 1
table["key"] = table[k] + 1
print(table["KEY"] & "," & table[k])  ' expect: ,2
q = p
q.x = 100
print(p.x)  ' expect: 3
people[0].name = "Ann"
people[1].name = "Bob"
print(people[0].name & people[1].name)  ' expect: AnnBob
list[1 + 1] = "two"
print(list[2])  ' expect: two
plain = 1
print("[" & plain.here & "]")  ' expect: []
