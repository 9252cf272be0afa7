PROGRAM Game
' error: 39 at 1:9
