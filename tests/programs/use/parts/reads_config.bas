' Reads a "$" global that only the main file assigns.
FUNCTION showConfig()
  showConfig = $cfg
END FUNCTION
