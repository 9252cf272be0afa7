' PROGRAM with a quoted name and an ICON whose .PNG extension is upper case.
PROGRAM "My Game" ICON "data/icon.PNG"
PROGRAM "Renamed"
print("ok")  ' expect: ok
