' Start-up: next to no work, so the time is what every run of the engine costs.
n = 1
total = 0
FOR i = 1 TO n
  total = total + i
NEXT
print(total)
