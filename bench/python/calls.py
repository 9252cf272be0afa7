# Python passes every argument the same way; the second function stands for the
# BYREF one.
n = 1000000


def sum3(a, b, c):
    return a + b + c


def sum3ref(a, b, c):
    return a + b + c


x = 2
y = 3
total = 0
for i in range(1, n + 1):
    total = total + sum3(i, x, y) + sum3ref(i, x, y)
print(total)
