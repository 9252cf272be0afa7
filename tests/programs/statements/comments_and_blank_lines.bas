' Comments, blank lines and tabs produce nothing; an apostrophe in a string is text.

	x = 1   ' trailing comment
print("it's " & x)  ' expect: it's 1
