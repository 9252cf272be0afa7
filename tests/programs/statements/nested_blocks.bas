' Blocks nest in any combination; labels never clash.
total = 0
FOR i = 1 TO 3
  j = 0
  WHILE j < i
    j = j + 1
    IF (i + j) % 2 = 0 THEN
      total = total + 10
    ELSE
      total = total + 1
    END IF
  WEND
NEXT
print(total)  ' expect: 42
