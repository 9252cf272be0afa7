' A game loop that saves every frame: on each timer pass it draws a moving square and saves the
' frame's number; after eight seconds it saves how many frames it drew and ends.
FUNCTION OnTimer()
  $frames = $frames + 1
  ClearScreen()
  SetColor("blue")
  DrawRectangle($frames % 400, 20, $frames % 400 + 100, 120)
  SaveNumericValue("frame", $frames)
  IF GetTime() - $start >= 8 THEN
    SaveNumericValue("frames drawn", $frames)
    Quit()
  END IF
END FUNCTION
$frames = 0
$start = GetTime()
