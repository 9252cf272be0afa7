USE "parts/undefined_global.bas"
print(readMissing())
' error: 29 at 2:17 in undefined_global.bas
