USE "cycle_b.bas"
