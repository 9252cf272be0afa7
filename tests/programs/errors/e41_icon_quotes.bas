PROGRAM "Game" ICON icon.png
' error: 41 at 1:21
