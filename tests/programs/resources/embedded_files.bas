' A resource reference gives the file's bytes as text, embedded in the program.
a = #"data/hello.txt"
print(a)
print(#"data/same.txt" & "!")
print("[" & #"data/empty.txt" & "]")
' expect: Hello
' expect: Hello!
' expect: []
