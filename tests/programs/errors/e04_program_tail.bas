PROGRAM "Game" SIZE
' error: 4 at 1:16
