' A resource that is there but is no regular file says so instead of "not found".
x = 1
y = #"/dev/null"
' error: 3 at 3:5
' error text: Resource file is not a regular file: /dev/null
