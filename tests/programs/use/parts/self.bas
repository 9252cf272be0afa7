USE "self.bas"
