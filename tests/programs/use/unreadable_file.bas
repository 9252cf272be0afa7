' A used file that is found but cannot be read is named in the error, which says so.
' /proc/self/mem, the compiling process's own memory, is a regular file whose
' first bytes no user can read, root included.
USE "/proc/self/mem"
' error: 6 at 4:5
' error text: Source file cannot be read: /proc/self/mem
