' Assignment copies the value; a name may be used on its own right side once assigned.
a = 5
b = a
a = 7
print(b)
s = "x"
s = s & s
print(s)
n = NULL
print("[" & n & "]")
Case = 1
print(CASE + case)
$g = 10
$G = $g * 2
print($g)
t = "say ""hi"""
print(t)
' expect: 5
' expect: xx
' expect: []
' expect: 2
' expect: 20
' expect: say "hi"
