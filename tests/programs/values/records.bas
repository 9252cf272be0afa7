' Records in an array, read and set by the same instructions in a loop, whatever
' names each record has, in whatever order and letter case they were made.
FOR i = 0 TO 5
  IF i % 3 = 0 THEN
    r[i].x = i
    r[i].y = i * 10
  ELSEIF i % 3 = 1 THEN
    r[i].a = "first"
    r[i].Y = i * 10
    r[i].X = i
  ELSE
    r[i].y = i * 10
    r[i].z = "last"
    r[i].x = i
  END IF
NEXT
line = ""
FOR i = 0 TO 5
  r[i].x = r[i].x + r[i].y
  line = line & r[i].x & ","
NEXT
print(line)  ' expect: 0,11,22,33,44,55,
print(r[1].a & r[2].z & r[0].Z & "|")  ' expect: firstlast|
' A record that gains a member between two reads is read right both times.
s.b = 2
FOR i = 1 TO 2
  print(s.b)  ' expect: 2
              ' expect: 2
  s.a = 1
NEXT
' A copy has the same members and is a record of its own.
c = r[4]
c.x = 0
print(r[4].x & " " & c.x & " " & c.a)  ' expect: 44 0 first
' A record copied whole into a member of itself, through an item: the member is
' there when the copy is made, as written.
q[1] = 5
q[1].m = q[1]
print(q[1].m & "|" & q[1].m.m)  ' expect: 5|5
k = 2
q[k].m = 6
q[k].n = q[k].m + 1
print(q[k].m & q[k].n)  ' expect: 67
