print(1,)
' error: 11 at 1:9
' error text: Function parameter expected but not found
