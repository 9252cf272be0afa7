' Reads in a used file take part in the link check; here they are satisfied.
USE "parts/reads_config.bas"
$cfg = "main"
print(showConfig())  ' expect: main
