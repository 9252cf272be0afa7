USE "parts/counter.bas"
FUNCTION triple(n)
  triple = n * 3
END FUNCTION
y = triple(2)
print(y + $count)  ' expect: 7
