PROGRAM "Game" ICON "icon.jpg"
' error: 42 at 1:21
