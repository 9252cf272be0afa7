' High Score: click as many circles as you can in 15 seconds. The best score is kept on the
' computer with SaveNumericValue, so it is still there the next time you play.
PROGRAM "High Score"
FixWindowSize(640, 480)
$best = LoadNumericValue("best score", 0)
$games = LoadNumericValue("games played", 0)
$playing = 0
$score = 0
$endTime = 0
$targetX = 0
$targetY = 0
$radius = 30
$message = "Welcome!"
ShowStart()

' The start page with a button to click.
FUNCTION ShowStart()
  ClearScreen()
  SetColor("white")
  SetFontSize(36)
  DrawText(40, 40, $message)
  SetFontSize(22)
  DrawText(40, 110, "Click the circles! You have 15 seconds.")
  DrawText(40, 150, "Best score: " & $best & "    Games played: " & $games)
  SetColor("green")
  DrawRectangle(220, 260, 420, 330)
  SetColor("white")
  DrawText(285, 280, "Start")
END FUNCTION

FUNCTION MoveTarget()
  $targetX = $radius + rnd() * (GetWidth() - 2 * $radius)
  $targetY = 60 + $radius + rnd() * (GetHeight() - 60 - 2 * $radius)
END FUNCTION

FUNCTION OnMouseDown(x, y)
  IF $playing = 0 THEN
    IF InRectangle(x, y, 220, 260, 420, 330) THEN
      $playing = 1
      $score = 0
      $endTime = GetTime() + 15
      MoveTarget()
    END IF
  ELSEIF (x - $targetX) ^ 2 + (y - $targetY) ^ 2 <= $radius ^ 2 THEN
    $score = $score + 1
    MoveTarget()
  END IF
END FUNCTION

' The end of a game: a new best score is saved for the next time.
FUNCTION GameOver()
  $playing = 0
  $games = $games + 1
  SaveNumericValue("games played", $games)
  IF $score > $best THEN
    $best = $score
    SaveNumericValue("best score", $best)
    $message = "A new best score: " & $score & "!"
  ELSE
    $message = "You scored " & $score & "."
  END IF
  ShowStart()
END FUNCTION

FUNCTION OnTimer()
  IF $playing = 1 THEN
    timeLeft = $endTime - GetTime()
    IF timeLeft <= 0 THEN
      GameOver()
    ELSE
      ClearScreen()
      SetColor("white")
      SetFontSize(22)
      DrawText(10, 10, "Score: " & $score & "    Time: " & Ceiling(timeLeft))
      SetColor("red")
      DrawCircle($targetX, $targetY, $radius)
      SetColor("white")
      DrawCircle($targetX, $targetY, $radius * 2 / 3)
      SetColor("red")
      DrawCircle($targetX, $targetY, $radius / 3)
    END IF
  END IF
END FUNCTION
