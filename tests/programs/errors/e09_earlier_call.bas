foo(1)
  FOO(1, 2)
' error: 9 at 2:3
' error text: Function was previously called with a different number of parameters: foo(1)
