' A shape and a line of text, then the program waits: the first frame a child sees.
SetColor("blue")
DrawRectangle(20, 20, 220, 120)
SetColor("white")
DrawText(20, 140, "Hello from Brambly")
