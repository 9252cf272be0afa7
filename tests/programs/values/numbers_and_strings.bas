' Number literals, formatting and text joins.
print(1.5E3)  ' expect: 1500
print(.5)  ' expect: 0.5
print(0.1 + 0.2)  ' expect: 0.3
print(1 / 3)  ' expect: 0.3333333333
print(2.5 * 2)  ' expect: 5
print("a" & 1 & NULL & "b")  ' expect: a1b
print("1" + "2")  ' expect: 3
print("x" = "x")  ' expect: 1
print(10 % 3)  ' expect: 1
print(-7 % 3)  ' expect: -1
