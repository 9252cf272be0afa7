' A shape alone, then the program waits: a first frame without text.
SetColor("blue")
DrawRectangle(20, 20, 220, 120)
