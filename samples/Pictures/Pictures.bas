' Pictures: a PNG picture drawn as it is, bigger, upside down, in a row and spinning round.
' The picture brambly.png lies beside this program; #"brambly.png" puts it into the program.
PROGRAM "Pictures"
FixWindowSize(640, 480)
$berry = #"brambly.png"
$start = GetTime()

' The four corners of a square that turns around its middle (x, y).
FUNCTION DrawSpinning(x, y, half, angle)
  r = half * sqrt(2)
  a = angle + pi() * 5 / 4
  q = pi() / 2
  DrawImageQuad(x + cos(a) * r, y + sin(a) * r, x + cos(a + q) * r, y + sin(a + q) * r, x + cos(a + 2 * q) * r, y + sin(a + 2 * q) * r, x + cos(a + 3 * q) * r, y + sin(a + 3 * q) * r, $berry)
END FUNCTION

FUNCTION OnTimer()
  time = GetTime() - $start
  w = GetImageWidth($berry)
  h = GetImageHeight($berry)
  ClearScreen()
  SetColor("white")
  DrawText(20, 5, "As it is")
  DrawImage(20, 30, $berry)
  DrawText(150, 5, "Twice as big")
  DrawImageRectangle(150, 30, 150 + w * 2, 30 + h * 2, $berry)
  DrawText(370, 5, "Upside down")
  DrawImageRectangle(370, 30 + h, 370 + w, 30, $berry)
  ' a row of small berries, growing and shrinking
  FOR i = 0 TO 7
    size = 20 + 12 * (1 + sin(time * 3 + i))
    DrawImageRectangle(20 + i * 75, 240, 20 + i * 75 + size, 240 + size, $berry)
  NEXT
  DrawText(20, 330, "Spinning")
  DrawSpinning(320, 390, 50, time)
END FUNCTION
