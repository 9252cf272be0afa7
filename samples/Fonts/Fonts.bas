' Fonts: text in different fonts, styles, sizes and colours, measured, stretched and tilted.
PROGRAM "Fonts"
FixWindowSize(640, 480)

' A title in the middle of the window: GetTextWidth tells how wide it will be.
SetFont("Arial")
SetFontSize(40)
SetFontStyle("bold")
SetColor("yellow")
title = "Text and fonts"
DrawText((GetWidth() - GetTextWidth(title)) / 2, 10, title)

' Four fonts, one under the other.
SetFontStyle("normal")
SetFontSize(22)
fonts = Split("Arial,Times New Roman,Courier New,DejaVu Sans", ",")
colours = Split("white,aqua,lime,pink", ",")
y = 70
FOR i = 1 TO Size(fonts)
  SetFont(fonts[i])
  SetColor(colours[i])
  DrawText(20, y, "This is " & fonts[i])
  y = y + GetTextHeight(fonts[i]) + 4
NEXT

' The styles: words, or letters B, I, U and S together.
SetFont("Arial")
SetColor("white")
styles = Split("normal,bold,italic,underline,strikethrough,BI", ",")
y = 70
FOR i = 1 TO Size(styles)
  SetFontStyle(styles[i])
  DrawText(380, y, styles[i])
  y = y + 30
NEXT
SetFontStyle("normal")

' Growing sizes.
x = 20
FOR size = 10 TO 40 STEP 6
  SetFontSize(size)
  SetColor("orange")
  DrawText(x, 270, "Aa")
  x = x + GetTextWidth("Aa") + 10
NEXT

' Stretched into a rectangle, and tilted with four corners.
SetFontSize(30)
SetColor("violet")
DrawTextRectangle(20, 340, 300, 460, "Stretch")
SetColor("cyan")
DrawTextQuad(340, 380, 600, 330, 610, 380, 350, 440, "Tilted text")
