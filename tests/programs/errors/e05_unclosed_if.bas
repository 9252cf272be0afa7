' error: 5 at 6:1
' error text: Unexpected end of file: 
IF 1 THEN
  x = 1
