' A text doubled without end stops at the text limit of 64 MiB with a run-time error, long
' before memory runs out: 26 doublings of one byte reach the limit exactly, the 27th passes it.
s = "x"
n = 0
WHILE 1
  s = s & s
  n = n + 1
  IF n = 26 THEN
    print("at the limit")  ' expect: at the limit
  END IF
WEND
' runtime error: Text too long
