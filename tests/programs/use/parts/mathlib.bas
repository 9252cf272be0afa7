' Used by the USE programs: functions, a "$" global and main-program code.
FUNCTION square(n)
  square = n * n
END FUNCTION
$greeting = "hi"
helperLocal = 5
print("mathlib loaded")
