x = ()
' error: 4 at 1:6
' error text: Unexpected text: )
