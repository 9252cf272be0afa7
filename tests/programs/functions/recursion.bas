' Functions call themselves; each call has its own locals.
FUNCTION fib(n)
  IF n < 2 THEN
    fib = n
  ELSE
    fib = fib(n - 1) + fib(n - 2)
  END IF
END FUNCTION
FUNCTION fact(n)
  fact = 1
  IF n > 1 THEN
    fact = n * fact(n - 1)
  END IF
END FUNCTION
print(fib(15))  ' expect: 610
print(fact(10))  ' expect: 3628800
