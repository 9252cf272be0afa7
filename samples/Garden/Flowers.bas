' Flowers: the drawing functions of the Garden sample, in a file of their own.
' Garden.bas takes them in with USE "Flowers.bas".

' A flower on a stem: the stem stands on (x, y), the blossom is at its top.
FUNCTION DrawFlower(x, y, height, colour)
  SetColor("1B5E20")
  SetLineWidth(4)
  DrawLine(x, y, x, y - height)
  DrawLeaf(x, y - height / 3)
  top = y - height
  SetColor(colour)
  FOR k = 0 TO 5
    angle = k * pi() / 3
    DrawCircle(x + cos(angle) * 14, top + sin(angle) * 14, 10)
  NEXT
  SetColor("yellow")
  DrawCircle(x, top, 8)
END FUNCTION

' A leaf to the right of the stem.
FUNCTION DrawLeaf(x, y)
  xs[1] = x
  ys[1] = y
  xs[2] = x + 18
  ys[2] = y - 14
  xs[3] = x + 30
  ys[3] = y - 4
  xs[4] = x + 14
  ys[4] = y + 4
  DrawPolygon(xs, ys)
END FUNCTION

' A sun with rays.
FUNCTION DrawSun(x, y)
  SetColor("yellow")
  SetLineWidth(3)
  FOR k = 0 TO 11
    angle = k * pi() / 6
    DrawLine(x + cos(angle) * 40, y + sin(angle) * 40, x + cos(angle) * 60, y + sin(angle) * 60)
  NEXT
  DrawCircle(x, y, 32)
END FUNCTION
