print($never)
print($never & 1)
' error: 29 at 2:7
' error text: Uninitialized global variable: $never
