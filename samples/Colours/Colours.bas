' Colours: a sunny landscape under a rainbow, and the colour names you can use.
' Colours are names such as "red", or six hexadecimal digits: red, green and blue from 00 to FF.
PROGRAM "Colours"
FixWindowSize(640, 480)

' Two hexadecimal digits for a number from 0 to 255.
FUNCTION Hex2(n)
  digits = "0123456789ABCDEF"
  Hex2 = mid(digits, int(n / 16) + 1, 1) & mid(digits, n % 16 + 1, 1)
END FUNCTION

' The sky: thin stripes from dark blue at the top to light blue at the horizon.
FOR i = 0 TO 29
  SetColor(Hex2(40 + i * 5) & Hex2(80 + i * 5) & "FF")
  DrawRectangle(0, i * 10, 640, i * 10 + 10)
NEXT

' The rainbow: seven thick half circles, each made of 37 points joined by a line.
rainbow = Split("red,orange,yellow,lime,aqua,blue,violet", ",")
SetLineWidth(14)
FOR i = 1 TO Size(rainbow)
  radius = 230 - i * 14
  FOR k = 0 TO 36
    angle = pi() + k * pi() / 36
    xs[k + 1] = 320 + cos(angle) * radius
    ys[k + 1] = 300 + sin(angle) * radius
  NEXT
  SetColor(rainbow[i])
  DrawPolyline(xs, ys)
NEXT

' The sun, half see-through ("80" at the end of the colour).
SetColor("FFD70080")
DrawCircle(560, 60, 45)

' Grass and a little house.
SetColor("green")
DrawRectangle(0, 300, 640, 480)
SetColor("maroon")
DrawRectangle(80, 230, 180, 300)
roofX[1] = 70
roofY[1] = 230
roofX[2] = 130
roofY[2] = 180
roofX[3] = 190
roofY[3] = 230
SetColor("brown")
DrawPolygon(roofX, roofY)
SetColor("yellow")
DrawRectangle(100, 250, 125, 275)

' A fence of lines.
SetColor("white")
SetLineWidth(3)
FOR x = 220 TO 620 STEP 25
  DrawLine(x, 290, x, 330)
NEXT
DrawLine(215, 300, 625, 300)
DrawLine(215, 320, 625, 320)

' All colour names, each on a little card.
names = Split("red,green,blue,white,silver,gray,black,maroon,yellow,olive,lime,aqua,teal,navy,fuchsia,purple,pink,orange,cyan,brown,indigo,violet", ",")
SetFontSize(12)
FOR i = 1 TO Size(names)
  x = 10 + ((i - 1) % 11) * 57
  y = 350 + int((i - 1) / 11) * 60
  SetColor("white")
  DrawRectangle(x, y, x + 54, y + 54)
  SetColor(names[i])
  DrawRectangle(x + 3, y + 3, x + 51, y + 36)
  SetColor("black")
  DrawText(x + 4, y + 38, names[i])
NEXT
