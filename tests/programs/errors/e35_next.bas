NEXT
' error: 35 at 1:1
