' A second definition with the same parameter count replaces the first.
FUNCTION greet(name)
  greet = "hello " & name
END FUNCTION
FUNCTION greet(name)
  greet = "hi " & name
END FUNCTION
print(greet("Ann"))  ' expect: hi Ann
' A program's own function may take the name of a built-in with its count.
FUNCTION abs(v)
  abs = "own"
END FUNCTION
print(abs(-1))  ' expect: own
