' Particles: an array of records, each with a place and a speed, moved and bounced
' at the edges every frame, as a game moves its sprites.
n = 10000
FOR i = 0 TO n - 1
  p[i].x = i % 640
  p[i].y = i % 480
  p[i].dx = i % 7 - 3
  p[i].dy = i % 5 - 2
NEXT
FOR frame = 1 TO 50
  FOR i = 0 TO n - 1
    p[i].x = p[i].x + p[i].dx
    p[i].y = p[i].y + p[i].dy
    IF p[i].x < 0 OR p[i].x > 640 THEN
      p[i].dx = -p[i].dx
    END IF
    IF p[i].y < 0 OR p[i].y > 480 THEN
      p[i].dy = -p[i].dy
    END IF
  NEXT
NEXT
sum = 0
FOR i = 0 TO n - 1
  sum = sum + p[i].x + p[i].y
NEXT
print(sum)
