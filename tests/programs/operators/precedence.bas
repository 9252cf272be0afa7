' Operators bind by precedence; equal precedences associate to the left.
n = 3
i = 6
print(i < n * 2 + 1)  ' expect: 1
print(6 = 2 * 3 + 1)  ' expect: 0
print(2 + 3 * 4)  ' expect: 14
print(2 * 3 + 4)  ' expect: 10
print(2 ^ 3 ^ 2)  ' expect: 64
print(10 - 4 - 3)  ' expect: 3
print(100 / 10 / 5)  ' expect: 2
print(-2 ^ 2)  ' expect: 4
print(5 - -3)  ' expect: 8
print(-(2 + 3) * 2)  ' expect: -10
print(--4)  ' expect: 4
print(+4)  ' expect: 4
print(1 + 2 & 3 * 2)  ' expect: 36
' AND and OR share one precedence: a OR b AND k is (a OR b) AND k.
a = 1
b = 0
k = 0
print(a OR b AND k)  ' expect: 0
' a OR b + k * d < e is a OR ((b + k * d) < e).
d = 5
e = 1
print(a OR b + k * d < e)  ' expect: 1
a = 0
b = 1
e = 2
print(a OR b + k * d < e)  ' expect: 1
e = 1
print(a OR b + k * d < e)  ' expect: 0
