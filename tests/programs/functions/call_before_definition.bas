' A function may be called before its definition; names ignore case.
print(Twice(4))  ' expect: 8
print(TWICE(5))  ' expect: 10
FUNCTION twice(x)
  twice = x * 2
END FUNCTION
FUNCTION noResult()
END FUNCTION
print("[" & noResult() & "]")  ' expect: []
