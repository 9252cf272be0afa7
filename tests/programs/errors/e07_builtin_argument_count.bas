x = Split("a", "b", "c")
' error: 7 at 1:5
' error text: Function is defined with a different number of parameters: function Split(string, delimeter)
