' A text that doubles at every turn: the memory budget ends the run.
s = "ab"
FOR i = 1 TO 100
  s = s & s
NEXT
