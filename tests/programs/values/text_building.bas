' A text built up piece by piece grows in place, yet every other value that
' shares or copied it keeps what it had.
s = ""
FOR i = 1 TO 3
  s = s & "ab"
NEXT
print(s)
t = s
s = s & "c"
print(t & "|" & s)
s = s & s
print(s)
' The literal a variable starts from again at every pass stays as written.
FOR i = 1 TO 2
  u = "x"
  u = u & "y"
  print(u)
NEXT
' A text with members loses them when it is assigned, as any assignment does.
m = "m"
m.part = 1
m = m & "n"
print(m & "[" & m.part & "]")
' A number on the left is joined as its text; a chain of joins builds one text.
n = 5
n = n & "x"
print(n)
print("a" & 1 & "b" & 2.5 & "c")
' A BYREF parameter grows the caller's text.
FUNCTION grow(text BYREF)
  text = text & "!"
END FUNCTION
w = "hey"
grow(w)
grow(w)
print(w)
' expect: ababab
' expect: ababab|abababc
' expect: abababcabababc
' expect: xy
' expect: xy
' expect: mn[]
' expect: 5x
' expect: a1b2.5c
' expect: hey!!
