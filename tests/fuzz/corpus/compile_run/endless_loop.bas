' A loop that never ends: the step budget ends the run.
n = 0
WHILE 1
  n = n + 1
WEND
