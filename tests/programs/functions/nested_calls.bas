' Calls nest as arguments and carry member and item suffixes.
FUNCTION pair(a, b)
  pair.first = a
  pair.second = b
END FUNCTION
FUNCTION add(a, b)
  add = a + b
END FUNCTION
print(add(add(1, 2), add(3, 4)))  ' expect: 10
print(pair("x", "y").second)  ' expect: y
print(pair(add(1, 1), 0).first * 10)  ' expect: 20
