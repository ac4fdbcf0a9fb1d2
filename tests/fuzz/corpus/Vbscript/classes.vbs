Class Question
  Private mAnswer, items(3)
  Public Text
  Public Default Property Get Item(i)
    Item = items(i)
  End Property
  Public Property Let Item(i, v)
    items(i) = v
  End Property
  Property Set Owner(o)
    Set items(0) = o
  End Property
  Private Sub Class_Initialize
    mAnswer = Empty : Exit Sub
  End Sub
  Public Function Check(ByVal s)
    Dim re
    Set re = New RegExp
    re.Pattern = "^\s*(\w+)\s*$" : re.IgnoreCase = True : re.Global = False
    Check = re.Replace(s, "$1") = Me.Item(1)
  End Function
End Class
Set q = New Question
q(1) = "x"
Execute "y = q.Check("" x "")"
ExecuteGlobal "Sub Made() : End Sub"
z = Eval("y = True")
Set q = Nothing
