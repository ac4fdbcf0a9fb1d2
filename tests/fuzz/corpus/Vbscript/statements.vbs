Option Explicit
Dim a(2), b
Sub S(ByVal x, y)
  If x > 1 Then y = x Else y = -x
  Select Case y
    Case 1, 2: a(0) = "one"
    Case Else
  End Select
End Sub
For i = 0 To 2 Step 1: S i, b: Next
Do While b < 3 : b = b + 1 : Loop
With document.forms(0)
  .val.value = Mid("abc", 2) & (4 \ 3) Mod 2
End With
On Error Resume Next
Set o = Nothing
