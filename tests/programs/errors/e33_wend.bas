WEND
' error: 33 at 1:1
