' Parameters by value and by reference, results, globals.
FUNCTION grow(s BYREF)
  s = s & "b"
  grow = s
END FUNCTION
FUNCTION twice(n)
  twice = n * 2
END FUNCTION
$count = 0
x = "x"
WHILE Len(x) < 5
  grow(x)
  $count = $count + twice($count)
WEND
Print(x & $count)
