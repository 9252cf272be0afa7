FUNCTION double(n)
  double = n * 2
END FUNCTION
x = double(4)
print(x)  ' expect: 8
