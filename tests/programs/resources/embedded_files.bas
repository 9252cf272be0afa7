' A resource reference gives the file's bytes as text, embedded in the program.
a = #"data/hello.txt"
print(a)  ' expect: Hello
print(#"data/same.txt" & "!")  ' expect: Hello!
print("[" & #"data/empty.txt" & "]")  ' expect: []
