' "$" variables are shared by the main program and every function.
FUNCTION addToTotal(n)
  $total = $total + n
END FUNCTION
$total = 0
FOR i = 1 TO 4
  addToTotal(i)
NEXT
print($total)  ' expect: 10
' Locals of the main program are not seen by functions.
FUNCTION shadow()
  x = "inner"
  shadow = x
END FUNCTION
x = "outer"
print(shadow() & " " & x)  ' expect: inner outer
