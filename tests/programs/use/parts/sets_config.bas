$cfg = "from used file"
