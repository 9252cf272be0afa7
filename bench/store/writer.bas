' Saves a count over and over for fifteen seconds, then ends: its writer rewrites the whole store
' turn after turn, as long as the game beside it runs.
i = 0
WHILE GetTime() < 15
  i = i + 1
  SaveNumericValue("count", i)
WEND
Quit()
