' A "$" global assigned only in a used file counts as assigned.
USE "parts/sets_config.bas"
print($cfg)  ' expect: from used file
