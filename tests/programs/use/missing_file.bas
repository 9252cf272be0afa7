USE "parts/nothere.bas"
' error: 6 at 1:5
' error text: Source file not found: parts/nothere.bas
