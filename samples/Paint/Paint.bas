' Paint: paint with the mouse. Click a colour at the top, then hold the button down and draw.
' Keys: 1 to 9 choose the brush size, U undoes the last stroke, C clears the picture and
' S saves it as a PNG file.
PROGRAM "Paint"
$colours = Split("black,white,red,orange,yellow,lime,green,aqua,blue,purple,fuchsia,pink,brown,gray", ",")
$colour = "red"
$brush = 6
$boxSize = 40
$lastX = 0
$lastY = 0
SetCursor("cross")
ClearPicture()

' White paper with the colour boxes on top.
FUNCTION ClearPicture()
  SetColor("white")
  DrawRectangle(0, 0, GetWidth(), GetHeight())
  DrawPalette()
END FUNCTION

FUNCTION DrawPalette()
  FOR i = 1 TO Size($colours)
    SetColor("gray")
    DrawRectangle((i - 1) * $boxSize, 0, i * $boxSize, $boxSize)
    SetColor($colours[i])
    DrawRectangle((i - 1) * $boxSize + 2, 2, i * $boxSize - 2, $boxSize - 2)
  NEXT
  ' the brush as it paints now, at the right
  SetColor("white")
  DrawRectangle(GetWidth() - 50, 0, GetWidth(), $boxSize + 10)
  SetColor($colour)
  DrawCircle(GetWidth() - 25, 22, min($brush, 18))
END FUNCTION

FUNCTION OnMouseDown(x, y)
  IF y < $boxSize THEN
    i = int(x / $boxSize) + 1
    IF i <= Size($colours) THEN
      $colour = $colours[i]
      DrawPalette()
    END IF
  ELSE
    ' keep the picture as it was, for U
    SaveScreen("undo")
    SetColor($colour)
    DrawCircle(x, y, $brush)
  END IF
  $lastX = x
  $lastY = y
END FUNCTION

FUNCTION OnMouseDrag(x, y)
  SetColor($colour)
  SetLineWidth($brush * 2)
  DrawLine($lastX, $lastY, x, y)
  DrawCircle(x, y, $brush)
  $lastX = x
  $lastY = y
  DrawPalette()
END FUNCTION

FUNCTION OnKeyboard(char)
  number = Find("123456789", char)
  IF number > 0 THEN
    $brush = number * 3
    DrawPalette()
  ELSEIF UCase(char) = "U" THEN
    RestoreScreen("undo")
  ELSEIF UCase(char) = "C" THEN
    ClearPicture()
  ELSEIF UCase(char) = "S" THEN
    SaveFile(Screenshot(0, $boxSize, GetWidth(), GetHeight()), "png")
  END IF
END FUNCTION
