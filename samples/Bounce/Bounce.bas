' Bounce: balls flying around the window. The animation runs on the timer: OnTimer is called
' again and again, and each time it moves every ball a little and draws the picture anew.
PROGRAM "Bounce"

' Each ball has a place (x, y), a speed (dx, dy, in pixels per second), a size and a colour.
colours = Split("red,orange,yellow,lime,aqua,fuchsia,white", ",")
FOR i = 1 TO Size(colours)
  $balls[i].radius = 12 + rnd() * 24
  $balls[i].x = 40 + rnd() * 400
  $balls[i].y = 40 + rnd() * 300
  $balls[i].dx = 80 + rnd() * 220
  $balls[i].dy = 80 + rnd() * 220
  $balls[i].colour = colours[i]
  ' half of the balls start to the left, half of them upwards
  IF rnd() < 0.5 THEN
    $balls[i].dx = -$balls[i].dx
  END IF
  IF rnd() < 0.5 THEN
    $balls[i].dy = -$balls[i].dy
  END IF
NEXT
$last = GetTime()

' Moves one ball on, and turns it round at the edges of the window.
FUNCTION Move(ball BYREF, seconds)
  ball.x = ball.x + ball.dx * seconds
  ball.y = ball.y + ball.dy * seconds
  IF ball.x < ball.radius THEN
    ball.dx = abs(ball.dx)
  ELSEIF ball.x > GetWidth() - ball.radius THEN
    ball.dx = -abs(ball.dx)
  END IF
  IF ball.y < ball.radius THEN
    ball.dy = abs(ball.dy)
  ELSEIF ball.y > GetHeight() - ball.radius THEN
    ball.dy = -abs(ball.dy)
  END IF
END FUNCTION

FUNCTION OnTimer()
  ' How much time has passed since the last picture? Then the balls move just as far.
  now = GetTime()
  seconds = now - $last
  $last = now
  ClearScreen()
  FOR i = 1 TO Size($balls)
    Move($balls[i], seconds)
    SetColor($balls[i].colour)
    DrawCircle($balls[i].x, $balls[i].y, $balls[i].radius)
  NEXT
  SetColor("white")
  DrawText(10, 10, "Seconds of bouncing: " & int(now))
END FUNCTION
