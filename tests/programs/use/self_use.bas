USE "parts/self.bas"
' error: 6 at 1:5 in self.bas
