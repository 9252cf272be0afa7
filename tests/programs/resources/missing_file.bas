x = 1
y = #"data/nothere.txt"
' error: 3 at 2:5
' error text: Resource file not found: data/nothere.txt
