' A function that calls itself for ever: the call-depth bound or the step budget ends it.
FUNCTION down(n)
  down = down(n + 1)
END FUNCTION
down(1)
