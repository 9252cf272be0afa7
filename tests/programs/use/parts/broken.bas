FUNCTION half(n)
  half = n / 
END FUNCTION
