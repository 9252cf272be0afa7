' A file that uses itself through another file gives error 6 at that USE.
USE "parts/cycle_a.bas"
' error: 6 at 2:5 in cycle_b.bas
' error text: Source file not found: cycle_a.bas
