' Comparisons give 1 or 0; "=" compares numbers as numbers and texts as texts.
print(1 < 2)  ' expect: 1
print(2 <= 2)  ' expect: 1
print(3 > 4)  ' expect: 0
print(4 >= 5)  ' expect: 0
print(1 <> 2)  ' expect: 1
print("abc" = "abc")  ' expect: 1
print("abc" <> "ABC")  ' expect: 1
print(1 = "1")  ' expect: 1
print(NULL = NULL)  ' expect: 1
print(NULL = 0)  ' expect: 0
print(2 < 10)  ' expect: 1
