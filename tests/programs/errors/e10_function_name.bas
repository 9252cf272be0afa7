FUNCTION 1x()
' error: 10 at 1:10
' error text: Function name expected but not found
