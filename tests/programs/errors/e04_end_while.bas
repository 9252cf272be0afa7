WHILE 0
END WHILE
' error: 4 at 2:5
' error text: Unexpected text: WHILE
