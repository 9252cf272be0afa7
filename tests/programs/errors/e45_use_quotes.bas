USE file.bas
' error: 45 at 1:5
