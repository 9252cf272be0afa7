PROGRAM "Game" ICON "missing.png"
' error: 43 at 1:21
' error text: Icon file not found: missing.png
