' Number literals, formatting and text joins.
print(1.5E3)
print(.5)
print(0.1 + 0.2)
print(1 / 3)
print(2.5 * 2)
print("a" & 1 & NULL & "b")
print("1" + "2")
print("x" = "x")
print(10 % 3)
print(-7 % 3)
' expect: 1500
' expect: 0.5
' expect: 0.3
' expect: 0.3333333333
' expect: 5
' expect: a1b
' expect: 3
' expect: 1
' expect: 1
' expect: -1
