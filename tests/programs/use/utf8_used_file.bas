' Used files are converted from UTF-8 like the main file; files in the code page stay as they are.
USE "parts/utf8.bas"
a = $text
USE "parts/codepage.bas"
print(a)  ' expect: café
print($text)  ' expect: café
print(a = $text)  ' expect: 1
