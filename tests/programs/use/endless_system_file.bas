' A used file that is there but refused says why: a file of the system claims no size and never
' ends, and is refused once more than the source size limit has come.
USE "/proc/self/pagemap"
' error: 6 at 3:5
' error text: Source file is larger than 64 MiB: /proc/self/pagemap
