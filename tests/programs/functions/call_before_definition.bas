' A function may be called before its definition; names ignore case.
print(Twice(4))
print(TWICE(5))
FUNCTION twice(x)
  twice = x * 2
END FUNCTION
FUNCTION noResult()
END FUNCTION
print("[" & noResult() & "]")
' expect: 8
' expect: 10
' expect: []
