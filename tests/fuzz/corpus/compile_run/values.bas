' Texts, numbers, members and items, copied and compared.
PROGRAM "Values"
a = "a"
b = a
b = b & "c"
list[1] = "one"
list["two"] = 2
list[null] = a
r.t = "r"
q = r
q.t = q.t & "!"
IF Equal(q, r) THEN
  Print("same")
ELSEIF Size(list) > 2 THEN
  Print(Mid(b & list["two"], 1, 2))
ELSE
  Print(ToString(list[1]))
END IF
parts = Split("x,y,z", ",")
FOR i = 1 TO Size(parts)
  Print(UCase(parts[i]) & Len(parts[i]))
NEXT
