END
' error: 4 at 1:4
' error text: Unexpected text: 
