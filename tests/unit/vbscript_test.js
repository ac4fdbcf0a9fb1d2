// SPDX-License-Identifier: Apache-2.0
// The VBScript engine's language without a page: each case is compiled by the C++ compiler
// (pages/, through vbscript_compile), run in node through the runtime the pages get
// (browser/scripts/vbscript-runtime.js, loaded as the shell's loader loads it), and its result
// compared with what VBScript 5.6 gives on a Russian system (decimal comma).
//   node tests/unit/vbscript_test.js build/bin/vbscript_compile browser/scripts/vbscript-runtime.js
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const vm = require('vm');

const [compiler, runtimeFile] = process.argv.slice(2);
const runtime = fs.readFileSync(runtimeFile, 'utf8');
const config = {
  decimal: ',',
  texts: {
    runtime: 'Ошибка выполнения Microsoft VBScript',
    line: 'строка %1',
    refused: 'На этой странице есть сценарий VBScript, который программа не может выполнить: %1, строка %2.',
    syntax: 'синтаксическая ошибка',
    errors: {5: 'Недопустимый вызов или аргумент процедуры', 9: 'Индекс вне диапазона', 11: 'Деление на ноль', 13: 'Несоответствие типа',
             500: 'Переменная не определена', 1025: 'Предполагается окончание инструкции',
             1023: 'Предполагается выражение'},
  },
};

// An expression, its value as TypeName:CStr (arrays joined by |), or "error N" for the error
// it raises.
const expressions = [
  // Variant comparisons: a literal makes the other side take its type; two values without one
  // compare numbers below strings.
  ['"10" < 9', 'Boolean:False'],
  ['"10" > 9', 'Boolean:True'],
  ['"1" = 1', 'Boolean:True'],
  ['"abc" = "ABC"', 'Boolean:False'],
  ['Empty = 0', 'Boolean:True'],
  ['Empty = ""', 'Boolean:True'],
  ['Empty < 1', 'Boolean:True'],
  ['Null = Null', 'Null:'],
  ['1 + Null', 'Null:'],
  ['Null & "a"', 'String:a'],
  ['True = -1', 'Boolean:True'],
  ['"true" <> True', 'Boolean:True'],
  // Arithmetic and its subtypes.
  ['"5" + 1', 'Double:6'],
  ['"5" & 1', 'String:51'],
  ['"a" + "b"', 'String:ab'],
  ['1 + "a"', 'error 13'],
  ['True + True', 'Integer:-2'],
  ['-True', 'Integer:1'],
  ['-Empty', 'Integer:0'],
  ['32767 + 1', 'Long:32768'],
  ['2147483647 + 1', 'Double:2147483648'],
  ['3 / 2', 'Double:1,5'],
  ['4 / 2', 'Double:2'],
  ['0.1 + 0.2', 'Double:0,3'],
  ['1 / 3', 'Double:0,333333333333333'],
  ['1 / 0', 'error 11'],
  ['0 / 0', 'error 6'],
  ['2 ^ 3', 'Double:8'],
  ['-3 ^ 2', 'Double:9'],
  ['2 ^ 3 ^ 2', 'Double:64'],
  ['1.0', 'Double:1'],
  ['1E+20', 'Double:1E+20'],
  ['&HFFFF', 'Integer:-1'],
  ['&HFFFF&', 'Long:65535'],
  ['&H10', 'Integer:16'],
  // Integer division and Mod round their operands to even first.
  ['7 \\ 2', 'Integer:3'],
  ['-7 \\ 2', 'Integer:-3'],
  ['4.6 \\ 1.5', 'Long:2'],
  ['4.6 \\ 1.49', 'Long:5'],
  ['5 \\ 0', 'error 11'],
  ['7 Mod 3', 'Integer:1'],
  ['-7 Mod 3', 'Integer:-1'],
  ['7 Mod -3', 'Integer:1'],
  ['5.5 Mod 2', 'Long:0'],
  // Logic, with Null.
  ['True Eqv False', 'Boolean:False'],
  ['False Imp Null', 'Boolean:True'],
  ['True Imp Null', 'Null:'],
  ['Null And False', 'Boolean:False'],
  ['Null Or True', 'Boolean:True'],
  ['Null Xor True', 'Null:'],
  ['5 And 3', 'Integer:1'],
  ['5 Or 2', 'Integer:7'],
  ['Not 0', 'Integer:-1'],
  ['Not True', 'Boolean:False'],
  // Rounding: to even.
  ['Round(2.5)', 'Double:2'],
  ['Round(3.5)', 'Double:4'],
  ['Round(-2.5)', 'Double:-2'],
  ['Round(1.25, 1)', 'Double:1,2'],
  ['Round(5)', 'Integer:5'],
  ['Round("2,5")', 'Double:2'],
  ['Round(1, -1)', 'error 5'],
  ['CInt(2.5)', 'Integer:2'],
  ['CInt(3.5)', 'Integer:4'],
  ['CInt("12")', 'Integer:12'],
  ['CInt(32768)', 'error 6'],
  ['CInt("abc")', 'error 13'],
  ['CLng(2.5)', 'Long:2'],
  ['Int(-2.5)', 'Double:-3'],
  ['Fix(-2.5)', 'Double:-2'],
  ['Abs(-3)', 'Integer:3'],
  // Conversions with the reader's decimal comma.
  ['CDbl("1,5")', 'Double:1,5'],
  ['CDbl("1.5")', 'error 13'],
  ['CStr(1.5)', 'String:1,5'],
  ['CStr(True)', 'String:True'],
  ['CStr(Null)', 'error 94'],
  ['CBool("false")', 'Boolean:False'],
  ['CBool("x")', 'error 13'],
  ['IsNumeric("12")', 'Boolean:True'],
  ['IsNumeric("1,5")', 'Boolean:True'],
  ['IsNumeric("abc")', 'Boolean:False'],
  ['IsNumeric("")', 'Boolean:False'],
  ['IsNumeric(Empty)', 'Boolean:True'],
  ['IsNumeric(Null)', 'Boolean:False'],
  // Strings, arguments out of range included.
  ['Mid("abc", 5)', 'String:'],
  ['Mid("abc", 2)', 'String:bc'],
  ['Mid("abc", 2, 1)', 'String:b'],
  ['Mid("abc", 0)', 'error 5'],
  ['Mid("abc", 1, -1)', 'error 5'],
  ['Mid(Null, 1)', 'Null:'],
  ['Left("abc", -1)', 'error 5'],
  ['Left("abc", 5)', 'String:abc'],
  ['Right("abc", 2)', 'String:bc'],
  ['Left(Null, 1)', 'Null:'],
  ['Len(123)', 'Long:3'],
  ['Len(Null)', 'Null:'],
  ['InStr("abcabc", "c")', 'Long:3'],
  ['InStr(4, "abcabc", "c")', 'Long:6'],
  ['InStr("abc", "")', 'Long:1'],
  ['InStr("", "a")', 'Long:0'],
  ['InStr(0, "a", "a")', 'error 5'],
  ['InStr(1, "ABC", "b", 1)', 'Long:2'],
  ['InStrRev("abcabc", "b")', 'Long:5'],
  ['Replace("a-b-c", "-", "+")', 'String:a+b+c'],
  ['Replace("abcabc", "b", "X", 3)', 'String:caXc'],
  ['Replace("aaa", "a", "b", 1, 2)', 'String:bba'],
  ['Split("a,b,c", ",")', 'Variant():a|b|c'],
  ['UBound(Split(""))', 'Long:-1'],
  ['Join(Array(1, 2), "-")', 'String:1-2'],
  ['Trim("  a  ") & "|"', 'String:a|'],
  ['LTrim("  a ") & "|"', 'String:a |'],
  ['UCase("abc")', 'String:ABC'],
  ['LCase(Null)', 'Null:'],
  ['Chr(65)', 'String:A'],
  ['Chr(192)', 'String:А'],
  ['Asc("Я")', 'Integer:223'],
  ['Chr(256)', 'error 5'],
  ['StrComp("a", "B")', 'Integer:1'],
  ['StrComp("a", "B", 1)', 'Integer:-1'],
  ['String(3, "ab")', 'String:aaa'],
  ['String(2, 65)', 'String:AA'],
  ['Space(2) & "|"', 'String:  |'],
  ['StrReverse("abc")', 'String:cba'],
  ['Hex(255)', 'String:FF'],
  ['Hex(-1)', 'String:FFFF'],
  ['Oct(8)', 'String:10'],
  ['Sqr(16)', 'Double:4'],
  ['Sqr(-1)', 'error 5'],
  // Types.
  ['TypeName(1)', 'String:Integer'],
  ['TypeName(100000)', 'String:Long'],
  ['TypeName(1.5)', 'String:Double'],
  ['TypeName(Nothing)', 'String:Nothing'],
  ['TypeName(Array())', 'String:Variant()'],
  ['VarType("")', 'Integer:8'],
  ['VarType(Array())', 'Integer:8204'],
  ['IsEmpty(Empty)', 'Boolean:True'],
  ['IsArray(Array(1))', 'Boolean:True'],
  ['IsObject(Nothing)', 'Boolean:True'],
  // Dates: literals are American, text the reader's.
  ['DateSerial(2024, 2, 30)', 'Date:01.03.2024'],
  ['Year(#12/25/2024#)', 'Integer:2024'],
  ['Day(#12/25/2024#)', 'Integer:25'],
  ['Weekday(#12/25/2024#)', 'Integer:4'],
  ['DateAdd("m", 1, #1/31/2024#)', 'Date:29.02.2024'],
  ['DateDiff("d", #1/1/2024#, #3/1/2024#)', 'Long:60'],
  ['CDate("25.12.2024")', 'Date:25.12.2024'],
  ['#1/2/2024 13:05:00#', 'Date:02.01.2024 13:05:00'],
  ['TypeName(Now)', 'String:Date'],
  ['Hour(TimeSerial(14, 3, 5))', 'Integer:14'],
  // Rnd without Randomize begins where VBScript's begins.
  ['Rnd', 'Single:0,7055475'],
  ['Nothing', 'error 91'],
  ['Eval("1 + 2 * 3")', 'Integer:7'],
  ['Eval("""a"" & 1")', 'String:a1'],
];

// Programs: they set Result themselves.
const programs = [
  ['ByRef by default', 'Sub Inc(x)\n  x = x + 1\nEnd Sub\nn = 1\nInc n\nResult = n', 'Integer:2'],
  ['a parenthesised argument is passed by value', 'Sub Inc(x)\n  x = x + 1\nEnd Sub\nn = 1\nInc (n)\nResult = n', 'Integer:1'],
  ['Call passes by reference', 'Sub Inc(x)\n  x = x + 1\nEnd Sub\nn = 1\nCall Inc(n)\nResult = n', 'Integer:2'],
  ['ByVal', 'Sub Inc(ByVal x)\n  x = x + 1\nEnd Sub\nn = 1\nInc n\nResult = n', 'Integer:1'],
  ['an array element by reference', 'Sub Inc(x)\n  x = x + 1\nEnd Sub\nDim a(2)\na(1) = 5\nInc a(1)\nResult = a(1)', 'Integer:6'],
  ['an array by reference', 'Sub SetFirst(arr)\n  arr(0) = "x"\nEnd Sub\nDim a(1)\nSetFirst a\nResult = a(0)', 'String:x'],
  ['an array by value is a copy', 'Sub SetFirst(ByVal arr)\n  arr(0) = "x"\nEnd Sub\nDim a(1)\na(0) = "y"\nSetFirst a\nResult = a(0)', 'String:y'],
  ['assigning an array copies it', 'Dim a(1)\na(0) = 1\nb = a\nb(0) = 2\nResult = a(0) & b(0)', 'String:12'],
  ['a function returns by its name', 'Function Twice(v)\n  Twice = v * 2\nEnd Function\nResult = Twice(21)', 'Integer:42'],
  ['recursion', 'Function F(n)\n  If n <= 1 Then\n    F = 1\n  Else\n    F = n * F(n - 1)\n  End If\nEnd Function\nResult = F(5)', 'Integer:120'],
  ['Exit Function', 'Function G()\n  G = 1\n  Exit Function\n  G = 2\nEnd Function\nResult = G()', 'Integer:1'],
  ['For with Step and Exit For', 'For i = 10 To 1 Step -3\n  s = s & i & ","\n  If i < 5 Then Exit For\nNext\nResult = s', 'String:10,7,4,'],
  ['For of halves', 'For x = 1 To 2 Step 0.5\n  n = n + 1\nNext\nResult = n', 'Integer:3'],
  ['For Each over an array, then Empty', 'For Each v In Array(1, 2, 3)\n  s = s + v\nNext\nResult = s & TypeName(v)', 'String:6Empty'],
  ['Do While, Do Until, Loop Until', 'i = 0\nDo While i < 3\n  i = i + 1\nLoop\nDo Until i = 5\n  i = i + 1\nLoop\nDo\n  i = i + 1\nLoop Until i >= 7\nResult = i', 'Integer:7'],
  ['Exit Do from a For inside', 'Do\n  For i = 1 To 10\n    If i = 3 Then Exit Do\n  Next\nLoop\nResult = i', 'Integer:3'],
  ['While ... Wend', 'While n < 4\n  n = n + 1\nWend\nResult = n', 'Integer:4'],
  ['Select Case with a list and Else', 'For Each v In Array(1, 4, 9)\n  Select Case v\n    Case 1, 2\n      s = s & "a"\n    Case 4\n      s = s & "b"\n    Case Else\n      s = s & "c"\n  End Select\nNext\nResult = s', 'String:abc'],
  ['Select Case: a literal case converts a text value', 'y = "3"\nSelect Case y\n  Case 3\n    Result = "number"\n  Case Else\n    Result = "else"\nEnd Select', 'String:number'],
  ['If ElseIf Else', 'x = 5\nIf x < 3 Then\n  Result = "a"\nElseIf x < 6 Then\n  Result = "b"\nElse\n  Result = "c"\nEnd If', 'String:b'],
  ['a one-line If with Else', 'x = 1\nIf x = 2 Then Result = "a" Else Result = "b" : Result = Result & "!"', 'String:b!'],
  ['names in any case', 'Dim Score\nscore = 5\nResult = SCORE + Score', 'Integer:10'],
  ['a local shadows the global', 'x = 1\nSub T()\n  Dim x\n  x = 2\nEnd Sub\nT\nResult = x', 'Integer:1'],
  ['an undeclared name in a procedure is its own', 'Sub T()\n  y = 5\nEnd Sub\nT\nResult = TypeName(y)', 'String:Empty'],
  ['a global assigned in a procedure', 'y = 1\nSub T()\n  y = 5\nEnd Sub\nT\nResult = y', 'Integer:5'],
  ['Const', 'Const Pi = 3.14\nResult = Pi * 2', 'Double:6,28'],
  ['Set and Is Nothing', 'Set o = Nothing\nResult = o Is Nothing', 'Boolean:True'],
  ['With and members in any case', 'With Pupil\n  .Mark = .mark + 1\n  Result = .NAME & .MARK\nEnd With', 'String:Ivan5'],
  ['a method of a JavaScript object', 'Result = Pupil.Describe("x")', 'String:Ivan:x'],
  ['a JavaScript function of the page', 'Result = Twice(4)', 'Long:8'],
  ['ReDim Preserve', 'ReDim a(2)\na(2) = 7\nReDim Preserve a(4)\nResult = a(2) & "," & UBound(a)', 'String:7,4'],
  ['ReDim of a fixed array', 'On Error Resume Next\nDim a(2)\nReDim a(3)\nResult = Err.Number', 'Long:10'],
  ['a subscript out of range', 'On Error Resume Next\nDim a(2)\na(3) = 1\nResult = Err.Number & Err.Description', 'String:9Индекс вне диапазона'],
  ['a two-dimensional array', 'Dim m(1, 2)\nm(1, 2) = "x"\nResult = m(1, 2) & UBound(m, 2)', 'String:x2'],
  ['Erase', 'Dim a(1)\na(0) = 5\nErase a\nResult = IsEmpty(a(0))', 'Boolean:True'],
  ['On Error Resume Next and Err', 'On Error Resume Next\nx = 1 / 0\nResult = Err.Number & " " & Err.Description', 'String:11 Деление на ноль'],
  ['Err.Clear and On Error GoTo 0', 'On Error Resume Next\nx = 1 / 0\nErr.Clear\nResult = Err.Number', 'Long:0'],
  ['Err.Raise', 'On Error Resume Next\nErr.Raise vbObjectError + 1, "quiz", "boom"\nResult = (Err.Number - vbObjectError) & Err.Description', 'String:1boom'],
  ['an error in a procedure resumes the caller', 'Sub Bad()\n  x = 1 / 0\n  Result = "not here"\nEnd Sub\nOn Error Resume Next\nBad\nResult = Result & "after " & Err.Number', 'String:after 11'],
  ['a failing If condition goes into the block', 'On Error Resume Next\nIf 1 / 0 = 1 Then\n  Result = "in"\nElse\n  Result = "else"\nEnd If', 'String:in'],
  ['Resume Next is the procedure\'s own', 'Sub Bad()\n  On Error Resume Next\n  x = 1 / 0\nEnd Sub\nBad\nResult = Err.Number', 'Long:11'],
  ['a value without Set is an object\'s default', 'x = Err\nResult = TypeName(x)', 'String:Long'],
  ['Nothing without Set', 'On Error Resume Next\nx = Nothing\nResult = Err.Number', 'Long:91'],
  ['Set of a number', 'On Error Resume Next\nSet x = 5\nResult = Err.Number', 'Long:424'],
  ['a missing method', 'On Error Resume Next\nPupil.Fly\nResult = Err.Number', 'Long:438'],
  ['a member of a number', 'On Error Resume Next\nx = 5\ny = x.Length\nResult = Err.Number', 'Long:424'],
  ['an undefined procedure', 'On Error Resume Next\nNoSuchThing 1\nResult = Err.Number', 'Long:13'],
  ['the wrong number of arguments', 'Sub One(a)\nEnd Sub\nOn Error Resume Next\nOne 1, 2\nResult = Err.Number', 'Long:450'],
  ['MsgBox and its answers', 'a = MsgBox("Продолжить?", vbYesNo + vbQuestion, "Тест")\nb = MsgBox("Ещё?", vbOKCancel)\nResult = a & "," & b', 'String:6,2'],
  ['InputBox', 'Result = InputBox("Имя?", "Тест", "x")', 'String:Пётр'],
  ['GetRef', 'Function Hello(n)\n  Hello = "hi " & n\nEnd Function\nSet f = GetRef("Hello")\nResult = f(1)', 'String:hi 1'],
  ['Eqv and Imp of numbers', 'Result = (5 Eqv 3) & "," & (5 Imp 3)', 'String:-7,-5'],
  // Classes.
  ['a class\'s Property Let and Get, a Function, TypeName',
   'Class Question\n  Private mAnswer\n  Public Text\n  Public Property Let Answer(v)\n    mAnswer = UCase(Trim(v))\n' +
   '  End Property\n  Public Property Get Answer\n    Answer = mAnswer\n  End Property\n' +
   '  Public Function Check(given)\n    Check = (UCase(Trim(given)) = mAnswer)\n  End Function\nEnd Class\n' +
   'Set q = New Question\nq.Answer = " лес "\nq.Text = "?"\n' +
   'Result = q.Answer & "," & q.Check("Лес") & "," & q.Check("поле") & "," & TypeName(q) & q.Text',
   'String:ЛЕС,True,False,Question?'],
  ['a default Property Get with an argument, and its Let',
   'Class Box\n  Private items(2)\n  Public Default Property Get Item(i)\n    Item = items(i)\n  End Property\n' +
   '  Public Property Let Item(i, v)\n    items(i) = v\n  End Property\nEnd Class\n' +
   'Set b = New Box\nb(1) = "x"\nb.Item(2) = "y"\nResult = b(1) & b.Item(2) & "|" & b(0) & "|"', 'String:xy||'],
  ['a default Function, and an object\'s value without Set',
   'Class Greeter\n  Public Default Function Hello(n)\n    Hello = "hi " & n\n  End Function\nEnd Class\n' +
   'Class Five\n  Public Default Property Get Value\n    Value = 5\n  End Property\nEnd Class\n' +
   'Set g = New Greeter\nSet f = New Five\nn = f\nResult = g("Ann") & "," & (n + 1) & "," & (f = 5)', 'String:hi Ann,6,True'],
  ['Class_Initialize, Me, a Private member, ByRef to a method',
   'Class Counter\n  Private count_\n  Private Sub Class_Initialize\n    count_ = 10\n  End Sub\n' +
   '  Public Sub Add(n)\n    count_ = count_ + n\n    n = 0\n  End Sub\n  Public Property Get Count\n' +
   '    Count = Me.Peek()\n  End Property\n  Private Function Peek()\n    Peek = count_\n  End Function\nEnd Class\n' +
   'Set c = New Counter\nk = 5\nc.Add k\nResult = c.Count & "," & k', 'String:15,0'],
  ['a Private member from outside', 'Class P\n  Private secret\nEnd Class\nSet p = New P\nOn Error Resume Next\n' +
   'x = p.secret\nResult = Err.Number', 'Long:438'],
  ['an object without a default member has no value', 'Class P\nEnd Class\nSet p = New P\nOn Error Resume Next\n' +
   'x = p\nResult = Err.Number', 'Long:438'],
  ['Class_Terminate when its variable lets go of the object',
   'Class T\n  Private Sub Class_Terminate\n    Trace = Trace & "end;"\n  End Sub\nEnd Class\nTrace = ""\n' +
   'Set t = New T\nTrace = Trace & "made;"\nSet t = Nothing\nSet t = New T\nSet u = t\nSet t = Nothing\n' +
   'Set t = New T\nKeep t\nSet t = Nothing\nResult = Trace',
   'String:made;end;'],
  ['Is, and New of a class the page has not', 'Class T\nEnd Class\nSet a = New T\nSet b = a\n' +
   'r = (a Is b) & (a Is New T)\nOn Error Resume Next\nSet x = New Nope\nResult = r & Err.Number', 'String:TrueFalse506'],
  ['Exit Property', 'Class T\n  Property Get V\n    V = 1\n    Exit Property\n    V = 2\n  End Property\nEnd Class\n' +
   'Set t = New T\nResult = t.V', 'Integer:1'],
  // RegExp.
  ['RegExp.Replace with $1, Global off', 'Set re = New RegExp\nre.Pattern = "(\\w+)@(\\w+)"\n' +
   'Result = re.Replace("ann@mail bob@site", "$2:$1")', 'String:mail:ann bob@site'],
  ['RegExp.Replace, Global on', 'Set re = New RegExp\nre.Pattern = "(\\w+)@(\\w+)"\nre.Global = True\n' +
   'Result = re.Replace("ann@mail bob@site", "$2:$1")', 'String:mail:ann site:bob'],
  ['RegExp.Test and IgnoreCase', 'Set re = New RegExp\nre.Pattern = "^лес$"\na = re.Test("ЛЕС")\n' +
   're.IgnoreCase = True\nResult = a & "," & re.Test("ЛЕС") & "," & re.IgnoreCase', 'String:False,True,True'],
  ['RegExp.Execute: Count, Item, the default member, FirstIndex, Length',
   'Set re = New RegExp\nre.Pattern = "\\d+"\nre.Global = True\nSet ms = re.Execute("a12b345")\n' +
   'Result = ms.Count & ":" & ms(0) & "," & ms.Item(1).Value & "@" & ms(1).FirstIndex & "+" & ms(1).Length & TypeName(ms.Count)',
   'String:2:12,345@4+3Long'],
  ['RegExp.Execute with Global off finds the first', 'Set re = New RegExp\nre.Pattern = "\\d"\n' +
   'Result = re.Execute("1 2 3").Count', 'Long:1'],
  ['For Each over Matches, SubMatches', 'Set re = New RegExp\nre.Pattern = "(\\w)(\\d)?"\nre.Global = True\n' +
   'For Each m In re.Execute("a1 b")\n  s = s & m.SubMatches(0) & "=" & m.SubMatches(1) & TypeName(m.SubMatches(1)) & ";"\nNext\n' +
   'Result = s & TypeName(re) & TypeName(m)', 'String:a=1String;b=Empty;IRegExp2Empty'],
  ['RegExp.MultiLine', 'Set re = New RegExp\nre.Pattern = "^b"\na = re.Test("a" & vbLf & "b")\nre.MultiLine = True\n' +
   'Result = a & "," & re.Test("a" & vbLf & "b")', 'String:False,True'],
  ['a pattern that is no regular expression', 'Set re = New RegExp\nre.Pattern = "("\nOn Error Resume Next\n' +
   'x = re.Test("a")\nResult = Err.Number', 'Long:5017'],
  ['a pattern of what VBScript\'s dialect has not (lookbehind)', 'Set re = New RegExp\nre.Pattern = "(?<=a)b"\n' +
   'On Error Resume Next\nx = re.Test("ab")\nResult = Err.Number', 'Long:5017'],
  // Eval, Execute, ExecuteGlobal.
  ['Eval of a = b is a comparison', 'a = 1\nb = 2\nr = Eval("a = b")\nResult = r & "," & a', 'String:False,1'],
  ['Eval sees the procedure\'s locals', 'Function F(n)\n  Dim k\n  k = 3\n  F = Eval("n * k")\nEnd Function\nResult = F(2)',
   'Integer:6'],
  ['Execute runs in the caller\'s locals', 'Dim Loc\nx = 10\nSub T()\n  Dim x\n  x = 1\n  Execute "x = x + 1"\n' +
   '  Loc = x\nEnd Sub\nT\nResult = x & "," & Loc', 'String:10,2'],
  ['a name Execute assigns in a procedure is the procedure\'s', 'Dim Loc\nSub T()\n  Execute "y = 5"\n  Loc = y\n' +
   'End Sub\nT\nResult = Loc & "," & TypeName(y)', 'String:5,Empty'],
  ['ExecuteGlobal defines globals and procedures', 'Sub Make()\n  ExecuteGlobal "Dim made : made = 5" & vbCrLf & ' +
   '"Function Twice2(n)" & vbCrLf & "Twice2 = n * 2" & vbCrLf & "End Function"\nEnd Sub\nMake\nResult = Twice2(made)',
   'Integer:10'],
  ['Execute at the global level assigns globals', 'Execute "g = 4 : g = g * 2"\nResult = g', 'Integer:8'],
  ['Execute wires a handler by GetRef', 'Function Hello(n)\n  Hello = "hi" & n\nEnd Function\nFor i = 0 To 1\n' +
   '  Execute "Set h" & i & " = GetRef(""Hello"")"\nNext\nResult = h1(1) & TypeName(h0)', 'String:hi1Object'],
  ['a text Execute cannot compile raises its error, and nothing of it runs',
   'x = 1\nOn Error Resume Next\nExecute "x = 2" & vbCrLf & "x = 3 y = 4"\nResult = Err.Number & "," & x',
   'String:1025,1'],
  ['an unterminated string in Execute', 'On Error Resume Next\nExecute "x = ""abc"\nResult = Err.Number', 'Long:1033'],
  ['what the engine does not run, in Execute', 'x = 1\nOn Error Resume Next\nExecute "x = FormatCurrency(1)"\n' +
   'Result = Err.Number & "," & x', 'String:445,1'],
];

// Programs an untrapped error stops: the box IE showed, once.
const boxes = [
  ['division by zero', 'x = 1\ny = x / 0\nMsgBox "not shown"\nz = 1 / 0',
   ['Ошибка выполнения Microsoft VBScript: Деление на ноль (строка 2)']],
  ['Option Explicit', 'Option Explicit\nDim a\na = 1\nb = 2',
   ["Ошибка выполнения Microsoft VBScript: Переменная не определена: 'b' (строка 4)"]],
  ['Option Explicit and a name the page does not have', 'Option Explicit\nMsgBox Twice(1)\nMsgBox Nowhere',
   ['2', "Ошибка выполнения Microsoft VBScript: Переменная не определена: 'Nowhere' (строка 3)"]],
  ['type mismatch', 'MsgBox "до"\nx = CInt("abc")', ['до', 'Ошибка выполнения Microsoft VBScript: Несоответствие типа (строка 2)']],
  ['a text Execute cannot compile', 'MsgBox "до"\nExecute "MsgBox 1" & vbCrLf & "x = ("\nMsgBox "после"',
   ['до', 'Ошибка выполнения Microsoft VBScript: Предполагается выражение (строка 2)']],
];

// Programs the engine refuses whole.
const refused = [
  ['a function the engine lacks', 'x = FormatCurrency(5)', 'REFUSED 1:5 FormatCurrency'],
  ['Property outside a class', 'Property Get X\nEnd Property', 'REFUSED 1:1 Property outside a class'],
  ['a class inside a procedure', 'Sub S()\nClass C\nEnd Class\nEnd Sub', 'REFUSED 2:1 a procedure or a class inside a block'],
  ['a missing End If', 'If x Then\n  y = 1', 'REFUSED 2:8 expected \'End if\''],
  ['parentheses around a Sub\'s arguments', 'MsgBox("a", 1)', 'REFUSED 1:1 parentheses around the arguments of a Sub'],
  ['Next with its variable', 'For i = 1 To 2\nNext i', 'REFUSED 2:6 expected the end of the statement'],
  ['Case ... To', 'Select Case x\nCase 1 To 5\nEnd Select', 'REFUSED 2:8 Case ... To'],
];

function compile(sources) {
  const out = childProcess.execFileSync(compiler, {input: sources.map((s) => s + '\n\x1e\n').join('')});
  return out.toString('utf8').split('\n\x1e\n').slice(0, sources.length);
}

function run(javascript, answers) {
  const boxesShown = [];
  const sandbox = {
    alert: (m) => boxesShown.push(String(m)),
    confirm: (m) => { boxesShown.push(String(m)); return answers.confirm.shift(); },
    prompt: (m) => { boxesShown.push(String(m)); return answers.prompt.shift(); },
    Pupil: {name: 'Ivan', mark: 4, Describe(x) { return this.name + ':' + x; }},
    Twice: (n) => n * 2,
    Keep: (o) => { sandbox.kept = o; },
  };
  sandbox.window = sandbox;
  // Execute's and Eval's text, compiled as the scheme compiles it for a page.
  sandbox.compileAtRunTime = (kind, text, local, locals, globals, procedures) =>
    childProcess.execFileSync(compiler, ['--run-time', kind, local ? '1' : '0', locals.join(','), globals.join(','),
                                         procedures.join(',')], {input: text}).toString('utf8');
  const context = vm.createContext(sandbox);
  vm.runInContext('(' + runtime + ')(Object.assign(' + JSON.stringify(config) + ', {compile: compileAtRunTime}))',
                  context);
  vm.runInContext(javascript, context);
  return {context, boxesShown};
}

const tail = '\nErrNumber = Err.Number\nErr.Clear\nResultType = TypeName(Result)\n' +
    'If IsArray(Result) Then\n  ResultText = Join(Result, "|")\nElse\n  ResultText = CStr(Result)\nEnd If';
function described(context) {
  if (context.ErrNumber) return 'error ' + context.ErrNumber;
  return context.ResultType + ':' + (context.ResultText === undefined ? '' : context.ResultText);
}

let failed = 0;
function check(name, got, expected) {
  try {
    assert.deepStrictEqual(got, expected);
  } catch (error) {
    failed += 1;
    console.error(`${name}: got ${JSON.stringify(got)}, VBScript gives ${JSON.stringify(expected)}`);
  }
}

const expressionSources = expressions.map(([e]) => 'On Error Resume Next\nResult = ' + e + tail);
compile(expressionSources).forEach((javascript, i) => {
  const [expression, expected] = expressions[i];
  if (javascript.startsWith('REFUSED')) {
    check(expression, 'refused ' + javascript.split(' ').slice(2).join(' '), expected);
    return;
  }
  try {
    check(expression, described(run(javascript, {confirm: [], prompt: []}).context), expected);
  } catch (error) {
    check(expression, 'threw ' + error.message, expected);
  }
});

compile(programs.map(([, source]) => source + '\nOn Error Resume Next' + tail)).forEach((javascript, i) => {
  const [name, , expected] = programs[i];
  try {
    const {context} = run(javascript, {confirm: [true, false], prompt: ['Пётр']});
    check(name, described(context), expected);
  } catch (error) {
    check(name, 'threw ' + error.message + ' in ' + javascript, expected);
  }
});

compile(boxes.map(([, source]) => source)).forEach((javascript, i) => {
  const [name, , expected] = boxes[i];
  check(name, run(javascript, {confirm: [], prompt: []}).boxesShown, expected);
});

compile(refused.map(([, source]) => source)).forEach((javascript, i) => {
  const [name, , expected] = refused[i];
  check(name, javascript, expected);
});

if (failed) {
  console.error(`${failed} case(s) differ from VBScript`);
  process.exit(1);
}
console.log(`vbscript language: ${expressions.length + programs.length + boxes.length + refused.length} cases as VBScript 5.6 gives them`);
