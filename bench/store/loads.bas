' A game loop that loads a stored value every frame: on each timer pass it notes the time since
' the last pass and the time its load takes, and draws a moving square; after eight seconds it
' saves the longest of each (in milliseconds) and how many frames it drew, and ends. The first
' ten frames are not timed: the window appears and the drawing states are first compiled then.
FUNCTION OnTimer()
  now = GetTime()
  IF $frames > 10 AND now - $last > $longest THEN
    $longest = now - $last
  END IF
  $last = now
  $frames = $frames + 1
  $seen = LoadNumericValue("count", 0)
  IF GetTime() - now > $longestLoad THEN
    $longestLoad = GetTime() - now
  END IF
  ClearScreen()
  SetColor("blue")
  DrawRectangle($frames % 400, 20, $frames % 400 + 100, 120)
  IF now - $start >= 8 THEN
    SaveNumericValue("longest frame ms", $longest * 1000)
    SaveNumericValue("longest load ms", $longestLoad * 1000)
    SaveNumericValue("frames drawn", $frames)
    Quit()
  END IF
END FUNCTION
' The first load reads the store before the frames begin.
$seen = LoadNumericValue("count", 0)
$frames = 0
$longest = 0
$longestLoad = 0
$start = GetTime()
$last = $start
