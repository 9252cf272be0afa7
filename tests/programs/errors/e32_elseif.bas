ELSEIF 1
' error: 32 at 1:1
