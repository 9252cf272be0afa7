' Garden: a program in two files. The drawing functions are in Flowers.bas, beside this file;
' USE takes them in, and this file only says where everything goes.
PROGRAM "Garden"
USE "Flowers.bas"
FixWindowSize(640, 480)

' sky and grass
SetColor("87CEEB")
DrawRectangle(0, 0, GetWidth(), GetHeight())
SetColor("4CAF50")
DrawRectangle(0, 330, GetWidth(), GetHeight())
DrawSun(540, 90)

colours = Split("red,orange,pink,violet,white,fuchsia,purple,red", ",")
FOR i = 1 TO Size(colours)
  DrawFlower(i * 72 - 20, 400 + rnd() * 50, 80 + rnd() * 80, colours[i])
NEXT
