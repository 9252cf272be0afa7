x = NOT NOT 1
' error: 4 at 1:9
' error text: Unexpected text: NOT
