print(1,
' error: 22 at 1:9
