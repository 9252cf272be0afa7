' A first Brambly program: a greeting and a bramble berry.
PROGRAM "Hello"
SetColor("white")
SetFontSize(32)
DrawText(40, 40, "Hello from Brambly!")
SetColor("purple")
DrawCircle(120, 180, 40)
DrawCircle(200, 180, 40)
DrawCircle(160, 240, 40)
SetColor("green")
DrawCircle(160, 120, 25)
