print(
' error: 17 at 1:7
