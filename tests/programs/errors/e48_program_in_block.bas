WHILE 0
  PROGRAM "x"
WEND
' error: 48 at 2:3
