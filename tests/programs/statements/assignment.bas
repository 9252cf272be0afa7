' Assignment copies the value; a name may be used on its own right side once assigned.
a = 5
b = a
a = 7
print(b)  ' expect: 5
s = "x"
s = s & s
print(s)  ' expect: xx
n = NULL
print("[" & n & "]")  ' expect: []
Case = 1
print(CASE + case)  ' expect: 2
$g = 10
$G = $g * 2
print($g)  ' expect: 20
t = "say ""hi"""
print(t)  ' expect: say "hi"
