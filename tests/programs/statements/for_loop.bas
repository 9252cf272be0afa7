' FOR counts up or down; STEP is added unchanged, also after DOWNTO.
s = ""
FOR i = 1 TO 5
  s = s & i
NEXT
print(s)  ' expect: 12345
s = ""
FOR i = 10 DOWNTO 7
  s = s & i & ","
NEXT
print(s)  ' expect: 10,9,8,7,
s = ""
FOR i = 1 TO 10 STEP 3
  s = s & i & ","
NEXT
print(s)  ' expect: 1,4,7,10,
' The DOWNTO test stays: the body runs while i is not less than 1.
count = 0
FOR i = 10 DOWNTO 1 STEP 2
  count = count + 1
  IF count > 3 THEN
    EXIT FOR
  END IF
NEXT
print(count)  ' expect: 4
' The limit is evaluated again in every pass.
limit = 3
n = 0
FOR i = 1 TO limit
  limit = 5
  n = n + 1
NEXT
print(n)  ' expect: 5
' The variable stands one step past the limit afterwards.
print(i)  ' expect: 6
FOR k = 5 TO 1
  print("never")
NEXT
