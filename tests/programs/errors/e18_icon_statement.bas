ICON "a.png"
' error: 18 at 1:1
