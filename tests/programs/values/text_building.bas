' A text built up piece by piece grows in place, yet every other value that
' shares or copied it keeps what it had.
s = ""
FOR i = 1 TO 3
  s = s & "ab"
NEXT
print(s)  ' expect: ababab
t = s
s = s & "c"
print(t & "|" & s)  ' expect: ababab|abababc
s = s & s
print(s)  ' expect: abababcabababc
' The literal a variable starts from again at every pass stays as written.
FOR i = 1 TO 2
  u = "x"
  u = u & "y"
  print(u)  ' expect: xy
            ' expect: xy
NEXT
' A text with members loses them when it is assigned, as any assignment does.
m = "m"
m.part = 1
m = m & "n"
print(m & "[" & m.part & "]")  ' expect: mn[]
' A number on the left is joined as its text; a chain of joins builds one text.
n = 5
n = n & "x"
print(n)  ' expect: 5x
print("a" & 1 & "b" & 2.5 & "c")  ' expect: a1b2.5c
' A BYREF parameter grows the caller's text.
FUNCTION grow(text BYREF)
  text = text & "!"
END FUNCTION
w = "hey"
grow(w)
grow(w)
print(w)  ' expect: hey!!
