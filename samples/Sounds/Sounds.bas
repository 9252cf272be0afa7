' Sounds: a little piano with five notes. Click a key, or press A, S, D, F or G on the keyboard.
' The space bar stops every sound. The notes are MP3 files beside this program.
PROGRAM "Sounds"
FixWindowSize(640, 300)
$names = Split("C,D,E,G,A", ",")
$sounds[1] = #"C.mp3"
$sounds[2] = #"D.mp3"
$sounds[3] = #"E.mp3"
$sounds[4] = #"G.mp3"
$sounds[5] = #"A.mp3"
$keys = "asdfg"
$keyWidth = GetWidth() / Size($names)
DrawKeys(0)
IF NOT IsSound($sounds[1]) THEN
  print("The note files are missing!")
END IF

' Draws the piano; the key with the number pressed is shown pressed down.
FUNCTION DrawKeys(pressed)
  ClearScreen()
  FOR i = 1 TO Size($names)
    left = (i - 1) * $keyWidth
    SetColor("white")
    IF i = pressed THEN
      SetColor("silver")
    END IF
    DrawRectangle(left + 3, 60, left + $keyWidth - 3, GetHeight() - 10)
    SetColor("black")
    SetFontSize(32)
    DrawText(left + $keyWidth / 2 - 10, GetHeight() - 60, $names[i])
    SetFontSize(16)
    DrawText(left + $keyWidth / 2 - 5, 70, UCase(mid($keys, i, 1)))
  NEXT
  SetColor("white")
  DrawText(10, 10, "Click a key or press A S D F G. Space stops the sounds.")
END FUNCTION

FUNCTION Play(i)
  PlaySound($sounds[i])
  DrawKeys(i)
END FUNCTION

FUNCTION OnMouseDown(x, y)
  i = int(x / $keyWidth) + 1
  IF i >= 1 AND i <= Size($names) AND y > 60 THEN
    Play(i)
  END IF
END FUNCTION

FUNCTION OnMouseUp(x, y)
  DrawKeys(0)
END FUNCTION

FUNCTION OnKeyboard(char)
  IF char = " " THEN
    StopSounds()
    EXIT FUNCTION
  END IF
  i = Find($keys, LCase(char))
  IF i > 0 THEN
    Play(i)
  END IF
END FUNCTION
