FUNCTION OnTimer(t)
END FUNCTION
' error: 8 at 1:10
' error text: Function was previously defined with a different number of parameters: function OnTimer()
