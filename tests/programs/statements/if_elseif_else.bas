' IF with ELSEIF and ELSE picks exactly one branch; THEN may be left out.
FOR i = 1 TO 4
  IF i = 1 THEN
    print("one")  ' expect: one
  ELSEIF i = 2
    print("two")  ' expect: two
  elseif i = 3 then
    print("three")  ' expect: three
  ELSE
    print("many")  ' expect: many
  END IF
NEXT
IF 0 THEN
  print("never")
END IF
IF 1
  print("no else")  ' expect: no else
end if
