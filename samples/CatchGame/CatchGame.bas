' Catch Game: stars fall from the sky. Move the basket with the arrow keys and catch them!
' Ten stars on the ground and the game is over; press N for a new game.
PROGRAM "Catch Game"
FixWindowSize(640, 480)
$basketX = 320
$score = 0
$missed = 0
FOR i = 1 TO 5
  NewStar(i)
NEXT
$last = GetTime()

' Puts star number i somewhere above the top of the window, with a speed of its own.
FUNCTION NewStar(i)
  $stars[i].x = 20 + rnd() * (GetWidth() - 40)
  $stars[i].y = -20 - rnd() * 300
  $stars[i].speed = 80 + rnd() * 120 + $score * 5
END FUNCTION

' A yellow star with five points around (x, y).
FUNCTION DrawStar(x, y)
  FOR k = 0 TO 9
    radius = 16
    IF k % 2 = 1 THEN
      radius = 7
    END IF
    angle = k * pi() / 5 - pi() / 2
    xs[k + 1] = x + cos(angle) * radius
    ys[k + 1] = y + sin(angle) * radius
  NEXT
  SetColor("yellow")
  DrawPolygon(xs, ys)
END FUNCTION

FUNCTION OnKeyboard(char)
  IF char = "VK_LEFT" THEN
    $basketX = max($basketX - 30, 40)
  ELSEIF char = "VK_RIGHT" THEN
    $basketX = min($basketX + 30, GetWidth() - 40)
  ELSEIF UCase(char) = "N" THEN
    $score = 0
    $missed = 0
    FOR i = 1 TO Size($stars)
      NewStar(i)
    NEXT
  END IF
END FUNCTION

FUNCTION OnTimer()
  now = GetTime()
  seconds = now - $last
  $last = now
  basketY = GetHeight() - 40
  ClearScreen()
  SetColor("white")
  SetFontSize(20)
  DrawText(10, 10, "Caught: " & $score & "   On the ground: " & $missed)
  IF $missed >= 10 THEN
    SetFontSize(40)
    DrawText(150, 180, "Game over!")
    SetFontSize(20)
    DrawText(150, 240, "Press N for a new game")
    EXIT FUNCTION
  END IF
  FOR i = 1 TO Size($stars)
    $stars[i].y = $stars[i].y + $stars[i].speed * seconds
    IF InRectangle($stars[i].x, $stars[i].y, $basketX - 45, basketY - 10, $basketX + 45, basketY + 10) THEN
      $score = $score + 1
      NewStar(i)
    ELSEIF $stars[i].y > GetHeight() THEN
      $missed = $missed + 1
      NewStar(i)
    END IF
    DrawStar($stars[i].x, $stars[i].y)
  NEXT
  SetColor("brown")
  DrawRectangle($basketX - 40, basketY, $basketX + 40, basketY + 25)
  SetColor("orange")
  DrawRectangle($basketX - 45, basketY - 5, $basketX + 45, basketY + 3)
END FUNCTION
