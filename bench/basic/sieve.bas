' Sieve of Eratosthenes on the items of one value.
n = 100000
FOR i = 2 TO n
  flags[i] = 1
NEXT
count = 0
FOR i = 2 TO n
  IF flags[i] = 1 THEN
    count = count + 1
    FOR j = i * i TO n STEP i
      flags[j] = 0
    NEXT
  END IF
NEXT
print(count)
