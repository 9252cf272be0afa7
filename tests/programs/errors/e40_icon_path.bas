PROGRAM "Game" ICON
' error: 40 at 1:20
