x = 1
USE "parts/broken.bas"
' error: 2 at 2:14 in broken.bas
