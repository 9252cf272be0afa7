WHILE 1
  EXIT FOR
WEND
' error: 36 at 2:8
