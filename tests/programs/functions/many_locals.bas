' Every execution of a function has its own locals, however many it names and
' in whatever letter case; a nested call of the same function leaves them alone.
FUNCTION spread(n)
  a = n
  b = a + 1
  c = b + 1
  d = c + 1
  e = d + 1
  f = e + 1
  g = f + 1
  h = g + 1
  i = h + 1
  j = i + 1
  IF n > 0 THEN
    inner = spread(n - 1)
  END IF
  spread = A & "," & J & ";" & inner
END FUNCTION
print(spread(2))  ' expect: 2,11;1,10;0,9;
