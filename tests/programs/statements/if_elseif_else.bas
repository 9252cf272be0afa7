' IF with ELSEIF and ELSE picks exactly one branch; THEN may be left out.
FOR i = 1 TO 4
  IF i = 1 THEN
    print("one")
  ELSEIF i = 2
    print("two")
  elseif i = 3 then
    print("three")
  ELSE
    print("many")
  END IF
NEXT
IF 0 THEN
  print("never")
END IF
IF 1
  print("no else")
end if
' expect: one
' expect: two
' expect: three
' expect: many
' expect: no else
