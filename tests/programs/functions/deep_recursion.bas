' Recursion a thousand calls deep runs; endless recursion ends with a run-time error, not a crash.
FUNCTION depth(n)
  IF n = 0 THEN
    depth = 0
  ELSE
    depth = 1 + depth(n - 1)
  END IF
END FUNCTION
print(depth(1000))  ' expect: 1000
FUNCTION forever(n)
  forever = forever(n + 1)
END FUNCTION
print(forever(0))
' runtime error: Stack overflow
