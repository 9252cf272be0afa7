USE "main_uses_itself.bas"
' error: 6 at 1:5
