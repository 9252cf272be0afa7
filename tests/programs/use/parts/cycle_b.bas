x = 1
USE "cycle_a.bas"
