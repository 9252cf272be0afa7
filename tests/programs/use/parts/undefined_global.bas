FUNCTION readMissing()
  readMissing = $neverSet
END FUNCTION
