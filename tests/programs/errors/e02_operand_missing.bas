x = -
' error: 2 at 1:6
' error text: Unexpected end of line
